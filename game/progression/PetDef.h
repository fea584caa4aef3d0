#pragma once
#include "engine/core/Ref.h"
#include "game/progression/CustomizableDef.h"

namespace Tolvane {

class Pet;

/// A companion: the pet template copied next to the character.
class PetDef : public CustomizableDef {
public:
    engine::Ref<Pet> petTemplate;

    template <class V>
    void Fields(V& v) {
        CustomizableDef::Fields(v);
        v("petTemplate", petTemplate);
    }
};

}  // namespace Tolvane
