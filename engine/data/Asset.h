#pragma once
// Base of definition assets: plain data records authored in content/defs and never written by the code.
// A definition type lists its fields with Fields(V&) and is registered with TypeRegistry.
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class ContentDiagnostics;

class Asset : public Object {
public:
    Asset() = default;
    Asset(const Asset&) = default;

    /// The asset's file name without extension.
    std::string name;
    const std::string& GetName() const override { return name; }

    /// Called by the content loader once every asset's fields are read: checks what field types alone
    /// cannot (ranges, consistency) and prepares derived data, reporting faults against `file` with the
    /// JSON pointer of the field at fault.
    virtual void OnLoaded(ContentDiagnostics& /*diagnostics*/, std::string_view /*file*/) {}
};

}  // namespace engine
