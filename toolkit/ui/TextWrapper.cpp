/*
 * Gathers the labels once, then copies a stored text into them. SetText gathers first itself, so a
 * write made before Awake still reaches them.
 */
#include "toolkit/ui/TextWrapper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Pelk::Toolkit::UI {

void TextWrapper::Awake() { AutoFind(); }

void TextWrapper::AutoFind() {
    if (!autoFind || autoFindDone) return;
    autoFindDone = true;
    for (engine::Text* label : gameObject()->GetComponentsInChildren<engine::Text>(false)) {
        bool known = false;
        // Labels already listed in uiTexts are not added twice.
        for (const auto& ref : uiTexts) known = known || ref.get() == label;
        if (!known) uiTexts.emplace_back(label);
    }
}

void TextWrapper::SetText(const std::string& value) {
    AutoFind();
    // written_ lets the first write through even when it equals the initial text_.
    if (written_ && value == text_) return;
    text_ = value;
    written_ = true;
    for (const auto& ref : uiTexts) {
        if (engine::Text* label = ref.get()) label->text = text_;
    }
}

}  // namespace Pelk::Toolkit::UI
