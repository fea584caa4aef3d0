#pragma once
// Base of definition assets: plain data records authored in content/defs and never written by the code.
// A definition type lists its fields with Fields(V&) and is registered with TypeRegistry.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    Asset() = default;
    Asset(const Asset&) = default;

    /// The asset's file name without extension.
    std::string name;
    const std::string& GetName() const override { return name; }
};

}  // namespace engine
