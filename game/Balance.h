// Balance.h -- the one process-wide game state: every field that outlives a scene.
//
// Each field is declared once, in BALANCE_FIELDS below: its type, name and default. The list
// makes the static members, resetToDefaults() and the field table that the harness's --set and
// its dump read, so a new field needs one new line and nothing else.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Json;
}  // namespace engine

class PlayerInput;
class Runner;
class SoundManager;
class GetFile;
struct NewsItem;

namespace balance {
// A colour table from one 0xRRGGBBAA value per colour scheme.
constexpr std::array<engine::Color, 6> colors(uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3, uint32_t s4,
                                              uint32_t s5) {
    using engine::Color;
    return {Color::fromRgba(s0), Color::fromRgba(s1), Color::fromRgba(s2),
            Color::fromRgba(s3), Color::fromRgba(s4), Color::fromRgba(s5)};
}
}  // namespace balance

class Balance {
public:
    // Grids are [column m][row n]; columns 0..31 and rows 0..21 are used, row 0 at the top.
    using Grid = std::array<std::array<int, 24>, 34>;
    using ObjectGrid = std::array<std::array<engine::GameObject*, 24>, 34>;
    using TextList = std::vector<std::string>;
    using TopNames = std::array<std::string, 10>;
    using TopScores = std::array<int, 10>;
    // One colour per colour scheme.
    using ColorTable = std::array<engine::Color, 6>;
    // arrColorAll refers to the eight tables themselves, so a change to one shows in both.
    using ColorTables = std::array<std::span<engine::Color, 6>, 8>;
    using ImageList = std::vector<std::shared_ptr<engine::Image>>;
    using NewsList = std::vector<std::shared_ptr<NewsItem>>;
    using NewsRef = std::shared_ptr<NewsItem>;

// X(type, name, default...) for every field, grouped as the game uses them.
// Only /* */ comments may stand inside the list.
#define BALANCE_FIELDS(X)                                                                                              \
    /* Version and resources */                                                                                        \
    X(std::string, nVer, "1.48")                                                                                       \
    X(std::string, nBuild, "76")                                                                                       \
    X(std::string, storeName, "Tarnwick")                                                                              \
    X(std::string, XMLLevels, "Levels_XML_150")                                                                        \
    X(std::string, XMLLevelsTutorial, "Tutorial_XML")                                                                  \
    /* Level set, progress, lives and score */                                                                         \
    X(TextList, levelsArray)                                                                                           \
    X(TextList, levelsArrayTut)                                                                                        \
    X(int, maxLevel, 150)                                                                                              \
    X(int, numLevel, 1)                                                                                                \
    X(int, numLevelContinue, 0)                                                                                        \
    X(int, openLevel, 6)                                                                                               \
    X(int, numLives, 5)                                                                                                \
    X(int, numLivesStart, 5)                                                                                           \
    X(int, numLivesMax, 99)                                                                                            \
    X(int, numLivesMaxNorm, 99)                                                                                        \
    X(int, numLivesContinue, 0)                                                                                        \
    X(int, numScore, 0)                                                                                                \
    X(int, numScoreContinue, 100)                                                                                      \
    X(int, scorePerChest, 250)                                                                                         \
    X(int, scorePerRobotInHole, 75)                                                                                    \
    X(int, numScoreLevel, 1500)                                                                                        \
    X(bool, onGameOver, false)                                                                                         \
    X(bool, onWinner, false)                                                                                           \
    X(bool, preGameOver, false)                                                                                        \
    X(bool, onTutorial, false)                                                                                         \
    X(bool, isTutorial, false)                                                                                         \
    X(int, tutorialNumPage, 1)                                                                                         \
    X(int, tutorialNumMax, 7)                                                                                          \
    X(bool, onTest, false)                                                                                             \
    /* The scene a test game goes back to, however it ends */                                                          \
    X(std::string, testReturnScene, "005_Controls")                                                                    \
    /* A user level set in play (its file name; "" for the shipped set), the shipped set meanwhile */                  \
    X(std::string, levelSetName, "")                                                                                   \
    X(TextList, levelsArrayMain)                                                                                       \
    /* The level editor between its visits: the grid as a level string, its name and set */                            \
    X(std::string, editorLine, "")                                                                                     \
    X(std::string, editorName, "")                                                                                     \
    X(std::string, editorSet, "")                                                                                      \
    X(int, numLevelEditor, 0)                                                                                          \
    /* A user set's top ten in play ("" for the shipped one, which waits in nameTopMain, valueTopMain) */              \
    X(std::string, topSetName, "")                                                                                     \
    X(TopNames, nameTopMain)                                                                                           \
    X(TopScores, valueTopMain)                                                                                         \
    /* The menu's demo and the replay of a way through a level; deaths on one level in this game. None is saved */     \
    X(bool, onDemo, false)                                                                                             \
    X(bool, onReplay, false)                                                                                           \
    X(int, numDemo, 0)                                                                                                 \
    X(int, deathsOnLevel, 0)                                                                                           \
    X(int, deathCount, 0)                                                                                              \
    /* Level in play and its geometry (world units) */                                                                 \
    X(Grid, arrayLevel)                                                                                                \
    X(Grid, arrayLevel_6)                                                                                              \
    X(ObjectGrid, arrayLevelObject)                                                                                    \
    X(int, chestsLeft, 0)                                                                                              \
    X(engine::GameObject*, runnerObject, nullptr)                                                                      \
    X(float, setScale, -1.0f)                                                                                          \
    X(float, levelScale, 1.7f)                                                                                         \
    X(float, sizeBlock, 0.0f)                                                                                          \
    X(float, gridOffsetY, 0.0f)                                                                                        \
    X(float, screenSize, 1.1f)                                                                                         \
    /* Play state flags */                                                                                             \
    X(bool, setPause, true)                                                                                            \
    X(bool, pauseStart, true)                                                                                          \
    X(bool, offAnimation, false)                                                                                       \
    X(bool, pressFireButtonDown, false)                                                                                \
    X(engine::Vec2, joyXY)                                                                                             \
    X(engine::Vec2, gpadXY)                                                                                            \
    /* Speeds, times (seconds) and counts */                                                                           \
    X(float, theRobotSpeed, 1.1f)                                                                                      \
    X(float, theRobotSpeedNormal, 1.1f)                                                                                \
    X(float, theRobotSpeedLow, 0.95f)                                                                                  \
    X(float, thePlayerSpeed, 2.0f)                                                                                     \
    X(float, thePlayerSpeedNormal, 2.0f)                                                                               \
    X(float, thePlayerSpeedLow, 2.0f)                                                                                  \
    X(float, slowFactor, 1.35f)                                                                                        \
    X(float, holeOpenTimeBase, 6.0f)                                                                                   \
    X(float, holeOpenTime, 6.0f)                                                                                       \
    X(float, robotTurnTime, 0.7f)                                                                                      \
    X(float, robotHoleTime, 3.0f)                                                                                      \
    X(int, numrobotMax, 2)                                                                                             \
    X(int, numBigFire, 5)                                                                                              \
    X(int, numBigFireMax, 50)                                                                                          \
    X(int, numBoom, 2)                                                                                                 \
    X(bool, onBigFire, true)                                                                                           \
    /* Options */                                                                                                      \
    X(bool, onSound, true)                                                                                             \
    X(bool, onSlowMode, false)                                                                                         \
    X(bool, onAI, true)                                                                                                \
    X(bool, unlockLevels, false)                                                                                       \
    X(bool, lives99, false)                                                                                            \
    X(bool, bigFire99, false)                                                                                          \
    X(bool, onFireUnderEnemy, true)                                                                                    \
    X(bool, chestOnTrapFromSide, false)                                                                                \
    X(int, frameRateChoice, 0)                                                                                         \
    X(int, frameRate, 60)                                                                                              \
    X(bool, onFps, false)                                                                                              \
    X(bool, onGoogle, false)                                                                                           \
    /* Controls; the follow-zone borders are in world units, their markers in canvas units */                          \
    X(bool, joystickOn, true)                                                                                          \
    X(int, numButtons, 6)                                                                                              \
    X(std::string, controlLine, "")                                                                                    \
    X(std::string, lineJoystick, "")                                                                                   \
    X(bool, onDisableButtons, false)                                                                                   \
    X(float, leftPosition, -4.459876f)                                                                                 \
    X(float, rightPosition, 4.459876f)                                                                                 \
    X(float, leftPositionScreen, -400.0f)                                                                              \
    X(float, rightPositionScreen, 400.0f)                                                                              \
    X(PlayerInput*, playerInput, nullptr)                                                                              \
    X(Runner*, runnerActor, nullptr)                                                                                   \
    /* Skins, colours and previews */                                                                                  \
    X(bool, skinSelect, true)                                                                                          \
    X(int, numSkin, 2)                                                                                                 \
    X(int, colorScheme, 0)                                                                                             \
    X(ColorTable, arrColor_0, balance::colors(0xFF0000FF, 0x7B7B7BFF, 0x609C60FF, 0x0DA1FFFF, 0xFF6B0DFF, 0x2856F0FF)) \
    X(ColorTable, arrColor_1, balance::colors(0xFFFF00FF, 0xFDFDFDFF, 0xFFFFFFFF, 0xFFFF00FF, 0x00FF00FF, 0xFF5400FF)) \
    X(ColorTable, arrColor_2, balance::colors(0xFF00FFFF, 0x646464FF, 0x437243FF, 0xF25E00FF, 0x0DA1FFFF, 0xFFFF00FF)) \
    X(ColorTable, arrColor_3, balance::colors(0xFFFF00FF, 0xFFFFFFFF, 0xFCFEFCFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF)) \
    X(ColorTable, arrColor_4, balance::colors(0xFFFFFFFF, 0xFFFFFFFF, 0xFCFEFCFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF)) \
    X(ColorTable, arrColor_5, balance::colors(0xDCDC00FF, 0xFFFFFFFF, 0x8CD28CFF, 0x67C4FFFF, 0xDCDC00FF, 0x67C4FFFF)) \
    X(ColorTable, arrColor_6, balance::colors(0x760000FF, 0x3C3C3CFF, 0x213521FF, 0x00304DFF, 0x4B1D00FF, 0x0F0F70FF)) \
    X(ColorTable, arrColor_7, balance::colors(0xC80000FF, 0x7B7B7BFF, 0x609C60FF, 0x0DA1FFFF, 0xFF6B0DFF, 0x2856F0FF)) \
    X(ColorTables, arrColorAll, arrColor_0, arrColor_1, arrColor_2, arrColor_3, arrColor_4, arrColor_5, arrColor_6,    \
      arrColor_7)                                                                                                      \
    X(ImageList, arrTextureLevel)                                                                                      \
    /* Local top ten, best first */                                                                                    \
    X(TopNames, nameTopLocal, "OLIVER", "JACK", "AMELIA", "CHARLIE", "THOMAS", "JESSICA", "GRACE", "JOSHUA", "ARCHIE", \
      "DANIEL")                                                                                                        \
    X(TopScores, valueTopLocal, 100000, 90000, 80000, 60000, 50000, 40000, 30000, 20000, 10000, 5000)                  \
    X(std::string, namePlayer, "Player")                                                                               \
    /* The player has entered a name: it is saved and not asked for again */                                           \
    X(bool, isNamePlayer, false)                                                                                       \
    /* News, update notices and analytics; urlLink is filled from the settings by setStart */                          \
    X(std::string, urlLink, "")                                                                                        \
    X(NewsList, selectNews)                                                                                            \
    X(bool, newsIsLoad, false)                                                                                         \
    X(int, numBanner, 0)                                                                                               \
    X(bool, setFlashNews, false)                                                                                       \
    X(std::string, linkButton, "")                                                                                     \
    X(std::string, urlNewsVideo, "")                                                                                   \
    X(std::string, urlNewsID, "")                                                                                      \
    X(std::string, urlAlarmID, "")                                                                                     \
    X(bool, onAlarm, false)                                                                                            \
    X(std::string, newVersion, "")                                                                                     \
    X(std::string, updateLink, "")                                                                                     \
    X(bool, checkUpdate, false)                                                                                        \
    X(NewsRef, objDes)                                                                                                 \
    X(bool, startDES, false)                                                                                           \
    X(GetFile*, getFile, nullptr)                                                                                      \
    X(bool, onAnalytics, false)                                                                                        \
    /* Texts and shared objects */                                                                                     \
    X(TextList, textTutorial)                                                                                          \
    X(TextList, arrHelp)                                                                                               \
    X(SoundManager*, soundManager, nullptr)

#define BALANCE_DECLARE_FIELD(T, name, ...) inline static T name{__VA_ARGS__};
    BALANCE_FIELDS(BALANCE_DECLARE_FIELD)
#undef BALANCE_DECLARE_FIELD

    // Once per process: screen kept awake, "." in numbers, the texts of the system language.
    // Only the first call with an empty textTutorial does anything.
    static void setStart();
    // The fresh state of one attempt at a level.
    static void setReset();
    // The var record of the current fields.
    static std::string saveVarString();
    // Fill textTutorial and arrHelp from assets/texts/eng.txt or rus.txt.
    static void setTutorialText_Eng();
    static void setTutorialText_Rus();
    // The sections of a texts file: a line "[name]" starts one, its text runs to the next.
    static std::map<std::string, std::string> readTextSections(const std::string& text);

    // The field table, for --set and the state dump.
    enum class FieldType {
        Bool,
        Int,
        Float,
        Text,
        Vec2,  // settable
        TextList,
        TopNames,
        TopScores,
        Grid,
        ObjectGrid,
        Reference,
        ColorTable,
        ColorTables,
        ImageList,
        NewsList,
        NewsItem,  // read-only
    };
    struct Field {
        const char* name;
        FieldType type;
        std::function<engine::Json()> get;
        // Empty for read-only fields; otherwise parses the text into the field.
        std::function<bool(const std::string& text, std::string& error)> set;
    };
    static const std::vector<Field>& fields();
    // Bools are True/False in any case, ints decimal, floats with ".", texts as they are,
    // a Vec2 "x,y". False with a message for an unknown or read-only field or a bad value.
    static bool setField(const std::string& name, const std::string& text, std::string& error);
    // Every field by name: grids as [column][row] arrays, references as null or a name,
    // colours as "RRGGBBAA".
    static void dump(engine::Json& out);
    // Every field back to its default, texts emptied (tests).
    static void resetToDefaults();
};
