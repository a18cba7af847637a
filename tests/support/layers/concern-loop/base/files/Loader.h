// The base of the loaders.
#pragma once

class Loader {};
