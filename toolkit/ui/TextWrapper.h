#pragma once
// Feeds one text to every label under its object, so a screen sets a value once whatever labels show it
// (a number and its shadow copy, say). At creation, and at the first write when `autoFind` is on, it
// collects the active labels under its object, its own included (AutoFind, once). Writing `text` stores
// it and writes it to every collected label; reading returns the stored text.
//
// The engine has one kind of label (engine::Text), so the plain, rich-text and 3D label lists of the
// interface this follows collapse into `uiTexts`.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

namespace Pelk::Toolkit::UI {

class TextWrapper final : public engine::Behaviour {
public:
    bool autoFind = true;
    bool autoFindDone = false;
    std::vector<engine::Ref<engine::Text>> uiTexts;

    template <class V>
    void Fields(V& v) {
        v("autoFind", autoFind);
        v("uiTexts", uiTexts);
    }

    void Awake() override;

    const std::string& text() const { return text_; }
    /// Writes only when the text changes, so labels are not redrawn for nothing.
    void SetText(const std::string& value);
    void AutoFind();

private:
    std::string text_;
    bool written_ = false;
};

}  // namespace Pelk::Toolkit::UI
