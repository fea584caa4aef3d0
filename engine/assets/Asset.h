#pragma once
// Base of definition assets: plain data records authored in content/defs and never written by the code.
// A definition type lists its fields with Fields(V&) and is registered with TypeRegistry.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// A fault found in an asset's data: the JSON pointer below the file's root and what is wrong there.
struct ContentFault {
    std::string pointer;
    std::string message;
};

class Asset : public Object {
public:
    Asset() = default;
    Asset(const Asset&) = default;

    /// Called by the content loader once the fields are read: checks what the field types cannot (ranges,
    /// indices) and prepares derived data. Each fault becomes a content error naming the file.
    virtual void AfterLoad(std::vector<ContentFault>& /*faults*/) {}

    /// The asset's file name without extension.
    std::string name;
    const std::string& GetName() const override { return name; }
};

}  // namespace engine
