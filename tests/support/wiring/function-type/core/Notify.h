// Notify: the call a door makes when it opens.
#pragma once

#include <functional>

using Notify = std::function<void()>;
