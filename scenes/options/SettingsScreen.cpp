// SettingsScreen.cpp -- the game settings "canvasSetting": sound and how hard the game is on the
// left, lives and BigFire on the right, each an ON / OFF switch, and DEFAULT.
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/menu/options/ButtonSetting.h"
#include "game/menu/options/CanvasSetting.h"
#include "game/menu/options/OptionsCanvas.h"
#include "game/menu/options/OptionsTexts.h"
#include "scenes/options/Parts.h"

namespace scenes::options {

using namespace engine;
using kit::kCentre;

namespace {

struct Switch {
    Button& card;
    ButtonSetting& setting;
};

// One switch: its caption on the left, ON and OFF on the right, and the lock picture over them
// while it is locked.
Switch settingCard(kit::Builder& b, GameObject& parent, int number, const std::string& caption, Vec2 pos) {
    const std::string n = "but_0" + std::to_string(number);
    // Dark, so that the brick-coloured OFF reads in every scheme.
    auto& card = kit::ui::button(b.scene, parent, n, "", kCentre, pos, {540, 84}, kit::kCard);
    GameObject& obj = card.gameObject();
    kit::ui::frame(b.scene, obj, n + "Frame", kit::kFrameWidth, kit::kFrame);
    b.text(obj, n + "Caption", caption, {0, 0.5f}, {24, 0}, {330, 60}, 26, TextAnchor::MiddleLeft);
    auto& on = b.plainText(obj, n + "On", optionsText("ON"), {1, 0.5f}, {-112, 0}, {84, 56}, 28);
    auto& off = b.plainText(obj, n + "Off", optionsText("OFF"), {1, 0.5f}, {-14, 0}, {96, 56}, 28);
    auto& lock = b.image(obj, n + "Lock", kit::spriteOrNone("menu/figures/lock"), kCentre, {176, 0}, {56, 56});
    auto& setting = obj.addComponent<ButtonSetting>();
    setting.buttonIndex = number;
    setting.onText = &on;
    setting.offText = &off;
    setting.lockPic = &lock.gameObject();
    return {card, setting};
}

}  // namespace

SettingsScreen buildSettings(kit::Builder& b) {
    GameObject& obj = b.canvas("canvasSetting", kit::kOrderScreen);
    title(b, obj, "SettingTitle", optionsText("SETTINGS"));
    auto& screen = obj.addComponent<CanvasSetting>();
    // Left column: sound and how hard the game is; right: lives and BigFire. Toggle 7 drives
    // nothing and is not shown.
    struct Place {
        int number;
        const char* key;
        Vec2 pos;
    };
    const Place places[] = {
        {CanvasSetting::kSound, "SOUND", {-290, 140}},        {CanvasSetting::kEasyMode, "EASY_MODE", {-290, 44}},
        {CanvasSetting::kNoEnemy, "NO_ENEMY", {-290, -52}},   {CanvasSetting::kOpenLevels, "OPEN_LEVELS", {-290, -148}},
        {CanvasSetting::kLives99, "LIVES99", {290, 140}},     {CanvasSetting::kBigFire, "BIGFIRE", {290, 44}},
        {CanvasSetting::kBigFire99, "BIGFIRE99", {290, -52}},
    };
    std::array<ButtonSetting*, CanvasSetting::kButtons> switches{};
    std::array<Button*, CanvasSetting::kButtons> cards{};
    for (const Place& p : places) {
        Switch s = settingCard(b, obj, p.number, optionsText(p.key), p.pos);
        switches[size_t(p.number)] = &s.setting;
        cards[size_t(p.number)] = &s.card;
    }
    auto& defaults = b.primary(obj, "ButtonDefault", optionsText("DEFAULT"), kCentre, {290, -148}, {540, 84}, 34);
    auto& backButton = back(b, obj, "ButtonSettingBack");
    HelpWindow& h = help(b, obj, "canvasSettingHelp", 0);
    return {obj, screen, switches, cards, defaults, backButton, h};
}

void wire(SettingsScreen& s, OptionsCanvas& options) {
    CanvasSetting& screen = s.screen;
    addHelpWindow(options, s.help);
    screen.canvasOptions = &options;
    for (size_t i = 0; i < s.cards.size(); ++i)
        if (ButtonSetting* setting = s.switches[i]) s.cards[i]->onClick = [setting] { setting->changeButton(); };
    screen.but_00 = s.switches[0];
    screen.but_01 = s.switches[1];
    screen.but_02 = s.switches[2];
    screen.but_03 = s.switches[3];
    screen.but_04 = s.switches[4];
    screen.but_05 = s.switches[5];
    screen.but_06 = s.switches[6];
    s.defaults.onClick = [&screen] { screen.setDefault(); };
    s.back.onClick = [&screen] { screen.setCloseButton(); };
    kit::ui::focusOnShow(s.obj, {s.cards[0], &s.back});
}

}  // namespace scenes::options
