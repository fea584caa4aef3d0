#pragma once

namespace engine {

/// Registers the sound types (clips, mixers and their groups, sources, listeners) with the type registry.
void RegisterAudioTypes();

}  // namespace engine
