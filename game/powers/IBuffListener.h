#pragma once
// Applies the effect of buffs while they run (the character, the pickups controller, the pet).
namespace Tolvane {

class BuffDef;

class IBuffListener {
public:
    virtual ~IBuffListener() = default;
    virtual void StartBuff(BuffDef* buff) = 0;
    virtual void StopBuff(BuffDef* buff) = 0;
};

}  // namespace Tolvane
