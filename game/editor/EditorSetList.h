// EditorSetList.h -- the editor's list of user level sets: one set at a time with previews of its
// levels, broken sets with the reason; a level picked goes into the editor.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/editor/UserLevelSets.h"

namespace engine {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace engine
class CreateScreen;
class LevelEditor;

class EditorSetList : public engine::Behaviour {
public:
    static constexpr int kSlots = 6;

    // Set in the scene.
    LevelEditor* editor = nullptr;
    CreateScreen* screen = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* statusText = nullptr;
    engine::Text* pageText = nullptr;
    std::array<engine::RawImage*, kSlots> previews{};
    std::array<engine::Text*, kSlots> names{};
    std::array<engine::Button*, kSlots> picks{};

    // Reads the folder again and shows the editor's own set first.
    void open();
    void stepSet(int delta);
    void stepPage(int delta);
    void pick(int slot);
    void reportState(engine::Json& state) const override;

    // A preview picture of one level string, as the new-game screen draws the shipped ones.
    static std::shared_ptr<engine::Image> previewOf(CreateScreen& screen, const std::string& level);

private:
    void show();
    std::vector<UserLevelSets::Set> sets_;
    int index_ = 0;
    int page_ = 0;
};
