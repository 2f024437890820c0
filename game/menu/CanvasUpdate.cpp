// CanvasUpdate.cpp -- the update notice.
#include "game/menu/CanvasUpdate.h"

#include "engine/Engine.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Text.h"
#include "game/Balance.h"
#include "game/menu/news/NewsLink.h"
#include "game/tools/SceneTexts.h"

// Fills the notice with the running and the offered version, and opens the update page on a click.
// The offered version must be in Balance before the texts are written, since MyMenu::setUpdate
// empties it after showing the canvas.
void CanvasUpdate::awake() {
    if (text2) text2->text = menuText("CURRENT_VERSION") + " " + Balance::nVer;
    if (text3) text3->text = menuText("OFFERED_VERSION") + " " + Balance::newVersion;
}

// The argument is ignored; the text is read from Balance::newVersion again.
void CanvasUpdate::setVersion(const std::string&) {
    if (text3) text3->text = menuText("OFFERED_VERSION") + " " + Balance::newVersion;
}

void CanvasUpdate::setButtonClick() {
    if (Balance::updateLink.empty()) return;
    // The link comes from the feed: https web pages only.
    if (!news::openLink(Balance::updateLink, "update")) return;
    // Reached only when openLink returned true, so a refused link is not recorded as a click.
    if (Balance::onAnalytics) {
        engine::analytics().recordEvent("E003_Update",
                                        {{"E003_UpdateClick", true}, {"E003_UpdateLink", Balance::updateLink}});
        engine::analytics().flush();
    }
}
