#pragma once
#include "shell/guarded.h"

namespace documents {
using shell::guarded;
} // namespace documents
