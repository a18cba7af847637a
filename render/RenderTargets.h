// RenderTargets: the frame's render targets (a placeholder until the render targets land).
#pragma once

class RenderTargets {};
