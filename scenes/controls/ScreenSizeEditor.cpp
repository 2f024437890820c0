// ScreenSizeEditor.cpp -- the screen-size editor "CustomScreen": the chosen controls as a preview
// over the level, the camera zone's two markers, and a tool bar (size, zone, reset, save, close).
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/control/custom/CanvasManager.h"
#include "game/control/custom/EditorTexts.h"
#include "game/control/custom/ScreenSize.h"
#include "scenes/controls/Parts.h"

namespace scenes::controls {

using namespace engine;
using kit::kCentre;

namespace {

// The two marker bars, handed back by reference because buildScreenSizeEditor stores them in the
// editor struct and wire() later passes their addresses to ScreenSize.
struct ZoneMarkers {
    GameObject& left;
    GameObject& right;
};

// Scaled so that the stored default pair (400 canvas units, 4.459876 world units) agrees with this
// camera: a marker's world x is read from where it is drawn.
ZoneMarkers zoneField(kit::Builder& b, GameObject& canvas) {
    // Only x is scaled, so everything inside shrinks sideways: a marker at x 400 is drawn 400 *
    // 0.8027777 = 321.1 canvas units from the centre, which at 72 canvas units to a world unit is
    // the 4.4599 of the default pair. Changing the scale alone breaks that agreement.
    GameObject& field = element(b.scene, "ZoneField", canvas, kCentre, {0, -20}, {1280, 600});
    field.getComponent<UIElement>()->scale = {0.8027777f, 1};
    // Both markers start on the field's centre, one over the other; ScreenSize gets them through
    // wire() and no offset is set here.
    auto marker = [&](const char* name) -> GameObject& {
        GameObject& m = element(b.scene, name, field, kCentre, {0, 0}, {8, 560});
        m.addComponent<UIImage>().color = {kZone.r, kZone.g, kZone.b, 0.85f};
        return m;
    };
    GameObject& left = marker("zoneLeft");
    GameObject& right = marker("zoneRight");
    b.text(field, "ZoneCaption", editorText("CAMERA_ZONE"), kCentre, {0, 250}, {400, 36}, 26);
    return {left, right};
}

}  // namespace

ScreenSizeEditor buildScreenSizeEditor(kit::Builder& b) {
    GameObject& obj = b.canvas("CustomScreen", kit::kOrderEditor);
    auto& screen = obj.addComponent<ScreenSize>();
    // Indexed by ControlLine::Button, as are kButtonNames and ScreenSize::buttons, so the three
    // must keep the same order.
    std::array<GameObject*, 6> previews{};
    for (int i = 0; i < 6; ++i)
        previews[size_t(i)] =
            onScreenButton(b.scene, obj, std::string("preview_") + kButtonNames[i], ControlLine::Button(i), false).obj;
    GameObject& joystick = joystickImage(b.scene, obj, "previewJoy");
    auto groups = fireGroups(b.scene, obj, "previewButton");
    ZoneMarkers zone = zoneField(b, obj);

    // The bar comes after the previews and the zone field because the order of creation decides
    // drawing and focus order.
    ToolBar bar = ToolBar::make(b, obj, "CustomScreen");
    bar.help("CustomScreen", 5);
    auto size = bar.pair("ButtonScreenSize", editorText("SIZE"), "-", "+");
    auto zoneButtons = bar.pair("ButtonZone", editorText("ZONE"), "<>", "><", 64);
    bar.hint("ScreenHint", editorText("HINT_SCREEN"), 420, 19);
    EditorEnd end = editorEnd(bar, "Screen", 130, 150);
    return {obj, screen, previews, joystick, groups, zone.left, zone.right, size, zoneButtons, end};
}

// The handlers capture the ScreenSize component, the manager and nothing of the struct itself, so
// `e` may go away after this call, while the component and the manager must last as long as the
// buttons.
void wire(ScreenSizeEditor& e, CanvasManager& manager, GameObject& level) {
    ScreenSize& screen = e.screen;
    for (int i = 0; i < 6; ++i) screen.buttons[size_t(i)] = e.previews[size_t(i)];
    screen.joy = &e.joystick;
    screen.buttonone = e.fireGroups[0];
    screen.buttontwo = e.fireGroups[1];
    screen.zoneLeft = &e.zoneLeft;
    screen.zoneRight = &e.zoneRight;
    screen.but_reset = &e.end.reset;
    screen.levelObject = &level;
    screen.canvasManager = &manager;
    // Within a pair, index 0 is the button captioned first: "-" passes false and "+" passes true.
    // The zone pair follows the same rule, with "<>" as false and "><" as true.
    e.size[0]->onClick = [&screen] { screen.setSize(false); };
    e.size[1]->onClick = [&screen] { screen.setSize(true); };
    e.zone[0]->onClick = [&screen] { screen.setZone(false); };
    e.zone[1]->onClick = [&screen] { screen.setZone(true); };
    e.end.reset.onClick = [&screen] { screen.setReset(); };
    e.end.save.onClick = [&screen] { screen.saveEditorScreen(); };
    // Close goes to the CanvasManager, not to ScreenSize, so this handler does not itself call
    // saveEditorScreen.
    e.end.close.onClick = [&manager] { manager.setCloseButton(); };
    kit::ui::focusOnShow(e.obj, {&e.end.save});
}

}  // namespace scenes::controls
