#include "engine/core/Event.h"

#include <gtest/gtest.h>
