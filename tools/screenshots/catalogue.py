"""Every picture tools/make-screenshots makes: the sessions that reach each screen and when to shoot.

A session is one headless run; its script walks the program to a screen by the same presses, keys
and pads a player would use, and shoots once the screen has settled. Times are seconds of game time
from the start; the scenes show their loading canvas for their first 0.75 s.
"""
import os

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEST_DATA = os.path.join(REPO, "tests", "data")
QUICK = os.path.join(TEST_DATA, "menu", "quick_levels.xml")  # a chest beside the runner, the exit close
MENU = os.path.join(TEST_DATA, "menu", "menu_levels.xml")  # ten small levels
FX = os.path.join(TEST_DATA, "fx", "fx_levels.xml")  # a long brick row to burn, a chest to the left

SKINS = (1, 2)
SCHEMES = (0, 2, 4)
FULL, HALF = "1280x720", "640x360"

FOLDERS = {
    "style": "The first start's choice of skin.",
    "menu": "The main menu and its windows.",
    "options": "Every screen of the options.",
    "controls": "Every screen of the controls editor.",
    "game": "A level at four window shapes, and the game's windows.",
    "effects": "Moments of play: burning, holes, the BigFire, a death, a chest taken.",
    "russian": "The same program with --lang rus.",
    "schemes": "Each scene's first screen in both skins and colour schemes 0, 2 and 4, at half size.",
    "editor": "The level editor, its rule marks and the set list; the attract demo; a way through a level.",
}


class Shot:
    def __init__(self, name, caption, file):
        self.name, self.caption, self.file = name, caption, file


class Session:
    def __init__(self, args=(), skin=1, scheme=0, screen=FULL, lang="eng", needs_feed=False):
        self.args, self.skin, self.scheme, self.screen, self.lang = list(args), skin, scheme, screen, lang
        self.needs_feed = needs_feed
        self.lines, self.shots = [], []

    def at(self, t, line):
        self.lines.append((t, f"at {t:.3f} {line}"))
        return self

    def key(self, t, name, hold=0.05):
        return self.at(t, f"key down {name}").at(t + hold, f"key up {name}")

    def pad(self, t, button, hold=0.05):
        return self.at(t, f"pad down {button}").at(t + hold, f"pad up {button}")

    def press(self, t, button):
        return self.at(t, f"press {button}")

    def shot(self, t, name, caption):
        file = f"shot{len(self.shots)}.png"
        self.shots.append(Shot(name + ".png", caption, file))
        return self.at(t, f"shot {file}")

    def script(self):
        lines = sorted(self.lines, key=lambda tl: tl[0])  # stable: same-time lines keep their order
        end = max(t for t, _ in lines) + 0.1
        return "".join(line + "\n" for _, line in lines) + f"at {end:.3f} quit\n"

    def arguments(self, feed):
        out = ["--screen", self.screen, "--lang", self.lang,
               "--set", f"numSkin={self.skin}", "--set", f"colorScheme={self.scheme}"] + self.args
        return out + (feed.arguments() if self.needs_feed else [])


def tag(skin, scheme=None):
    return f"skin{skin}" + ("" if scheme is None else f"_scheme{scheme}")


def schemes():
    """Each scene's first screen, half size, in every skin and scheme."""
    out = []
    firsts = [("select_style", ["--scene", "000_SelectStyle"], 1.0, "the first start's choice of skin"),
              ("main_menu", ["--scene", "001_MainMenu", "--levels", MENU], 1.0, "the main menu"),
              ("options", ["--scene", "002_Options"], 1.0, "the options list"),
              ("game", ["--scene", "003_Game", "--set", "onAI=False"], 1.5, "level 1 ready to play"),
              ("controls", ["--scene", "005_Controls"], 1.2, "the controls editor's menu")]
    for name, args, t, caption in firsts:
        for skin in SKINS:
            for scheme in SCHEMES:
                s = Session(args, skin, scheme, HALF)
                out.append(s.shot(t, f"schemes/{name}_{tag(skin, scheme)}", f"{caption}, skin {skin}, scheme {scheme}"))
    return out


MENU_ARGS = ["--scene", "001_MainMenu", "--levels", MENU, "--set", "openLevel=6", "--set", "numLevel=2"]


class Skinned(Session):
    """Skin 1 at full size with the keyboard focus shots; skin 2 at half size without them, since
    its windows differ from skin 1's only in look."""

    def __init__(self, args, skin, **kw):
        super().__init__(args, skin, screen=FULL if skin == 1 else HALF, **kw)

    def focus(self, t, key, shot_t, name, caption):
        if self.skin == 1:
            self.key(t, key).shot(shot_t, name, caption)
        return self


def menu(skin):
    out, t = [], tag(skin)
    base = MENU_ARGS

    s = Skinned(base, skin)
    s.shot(1.0, f"menu/main_{t}", "the main menu")
    s.focus(1.1, "down", 1.4, f"menu/main_focus_{t}", "the main menu with the keyboard focus on a button")
    out.append(s)

    s = Skinned(base, skin)
    s.press(1.0, "ButtonNewGame").shot(1.5, f"menu/new_game_{t}", "new game: the level picker on level 2 of 6 open")
    # From START: left to BACK, up to the left arrow, right to the preview.
    if skin == 1:
        s.key(1.6, "left").key(1.7, "up").key(1.8, "right")
        s.shot(2.1, f"menu/new_game_focus_{t}", "the level picker with the focus on its preview (arrows page)")
    out.append(s)

    s = Skinned(base + ["--set", "numLevelContinue=3", "--set", "numLivesContinue=2"], skin)
    s.press(1.0, "ButtonContinue").shot(1.5, f"menu/continue_{t}", "continue: the saved level and lives")
    s.focus(1.6, "down", 1.9, f"menu/continue_focus_{t}", "continue with the keyboard focus")
    out.append(s)

    s = Skinned(base, skin)
    s.press(1.0, "ButtonExit").shot(1.5, f"menu/exit_{t}", "the exit question")
    s.focus(1.6, "down", 1.9, f"menu/exit_focus_{t}", "the exit question with the keyboard focus")
    out.append(s)

    s = Skinned(base + ["--set", "newVersion=2.00", "--set", "checkUpdate=True"], skin)
    s.shot(1.0, f"menu/update_{t}", "the notice of a newer version, back from a game")
    s.focus(1.1, "down", 1.4, f"menu/update_focus_{t}", "the update notice with the keyboard focus")
    out.append(s)

    # A lost game: the game-over screen, then the top ten asking for a name.
    lost = base + ["--set", "onGameOver=True", "--set", "preGameOver=True", "--set", "skinSelect=False",
                   "--set", "numScore=95000"]
    s = Skinned(lost, skin)
    s.shot(1.5, f"menu/game_over_{t}", "game over with the score")
    s.focus(1.6, "down", 1.9, f"menu/game_over_focus_{t}", "game over with the keyboard focus")
    s.press(2.0, "GameOverClose").shot(2.5, f"menu/top_ten_name_{t}", "the top ten asking for a name")
    s.at(2.6, "text Ada").shot(2.8, f"menu/top_ten_typed_{t}", "a name typed on the keyboard")
    s.pad(3.0, "dpright").pad(3.2, "dpdown").shot(3.5, f"menu/top_ten_letter_grid_{t}",
                                                  "the letter grid of a pad, its focus on a letter")
    # The new row blinks with the clock's whole seconds, lit from .05 to .5 of each.
    s.pad(3.6, "start").shot(4.25, f"menu/top_ten_{t}", "the top ten with the new name")
    s.focus(4.3, "down", 5.25, f"menu/top_ten_focus_{t}", "the top ten with the keyboard focus")
    out.append(s)
    return out


def style():
    s = Session(["--scene", "000_SelectStyle"])
    s.shot(1.0, "style/select_style", "the choice of skin, offered at the first start")
    s.key(1.1, "down").shot(1.4, "style/select_style_focus", "the choice of skin with the keyboard focus")
    return [s]


def story_news_video():
    """Screens that look the same in both skins."""
    s = Session(MENU_ARGS)
    s.press(1.0, "ButtonStory").shot(1.5, "menu/story_page1", "the story, first page")
    s.press(1.6, "ButtonStoryNext").shot(2.0, "menu/story_page2", "the story, second page")
    s.key(2.1, "down").shot(2.4, "menu/story_focus", "the story with the keyboard focus")
    # A picture entry of the local HTTPS feed; its answers come within the steps (--http-settle).
    n = Session(MENU_ARGS, needs_feed=True)
    n.press(2.1, "ButtonNews").shot(3.5, "menu/news", "a news entry with its picture, from a local feed")
    n.key(3.6, "down").shot(3.9, "menu/news_focus", "the news with the keyboard focus")
    v = Session(["--scene", "004_Video", "--set", "urlNewsVideo=" + os.path.join(TEST_DATA, "news", "tone.mp4")])
    v.shot(2.0, "menu/news_video", "a news video playing")
    return [s, n, v]


def options(skin):
    out, t = [], tag(skin)
    s = Skinned(["--scene", "002_Options"], skin)
    if skin == 1:
        s.shot(0.2, "options/loading", "the loading canvas every scene opens with")
    s.shot(1.0, f"options/list_{t}", "the options list")
    s.focus(1.1, "down", 1.4, f"options/list_focus_{t}", "the options list with the keyboard focus")
    out.append(s)
    screens = [("settings", "ButtonSetting", "sound, music and vibration"),
               ("skin", "ButtonStyle", "the choice of skin"),
               ("colours", "ButtonColor", "the colour schemes"),
               ("frame_rate", "ButtonFps", "the frame rate"),
               ("top_ten", "ButtonTopTen", "the top ten"),
               ("credits", "ButtonCredits", "the credits")]
    for name, button, caption in screens:
        s = Skinned(["--scene", "002_Options"], skin)
        s.press(1.0, button).shot(1.4, f"options/{name}_{t}", caption)
        s.focus(1.5, "down", 1.8, f"options/{name}_focus_{t}", caption + ", with the keyboard focus")
        out.append(s)
    return out


def controls(skin):
    out, t = [], tag(skin)
    s = Skinned(["--scene", "005_Controls"], skin)
    s.shot(1.2, f"controls/menu_{t}", "the controls editor's menu")
    s.focus(1.3, "down", 1.6, f"controls/menu_focus_{t}", "the controls menu with the keyboard focus")
    out.append(s)
    screens = [("buttons", "ButtonButtons", "the on-screen buttons' editor"),
               ("joystick", "ButtonJoystick", "the on-screen joystick's editor"),
               ("screen_size", "ButtonScreen", "the play area's size and zone"),
               ("frame_rate", "ButtonFps", "the frame rate")]
    for name, button, caption in screens:
        s = Skinned(["--scene", "005_Controls"], skin)
        s.press(1.1, button).shot(1.6, f"controls/{name}_{t}", caption)
        s.focus(1.7, "down", 2.0, f"controls/{name}_focus_{t}", caption + ", with the keyboard focus")
        out.append(s)
    return out


def game(skin):
    out, t = [], tag(skin)
    for screen, shape in (("1280x720", "16x9"), ("1280x800", "16x10"), ("1024x768", "4x3"), ("1680x720", "21x9")):
        s = Session(["--scene", "003_Game", "--set", "onAI=True"], skin, screen=screen)
        out.append(s.shot(2.5, f"game/level_{shape}_{t}", f"level 1 at {shape.replace('x', ':')} ({screen})"))

    s = Session(["--scene", "003_Game", "--set", "onAI=False"], skin)
    s.key(1.0, "left", 0.2).key(1.5, "escape").shot(2.0, f"game/pause_{t}", "the pause window")
    s.key(2.1, "down").shot(2.4, f"game/pause_focus_{t}", "the pause window with the keyboard focus")
    out.append(s)

    # The mouse acts as a finger: a touch brings up the on-screen controls of the chosen kind.
    for kind, joystick in (("joystick", "True"), ("buttons", "False")):
        s = Session(["--scene", "003_Game", "--set", "onAI=False", "--set", "joystickOn=" + joystick], skin)
        s.at(1.5, "touch down 0 200 560").at(1.7, "touch move 0 260 560")
        out.append(s.shot(2.0, f"game/touch_{kind}_{t}", f"the on-screen {kind} while a finger is down"))

    s = Session(["--scene", "001_MainMenu"], skin)
    out.append(s.press(1.0, "ButtonTutorial").shot(3.0, f"game/tutorial_{t}", "the tutorial's first level and its hint"))

    # Right two cells to the chest and up the ladder: the first level ends in about 2 s.
    s = Session(["--scene", "001_MainMenu", "--levels", QUICK], skin)
    s.press(1.0, "ButtonNewGame").press(1.6, "ButtonStart")
    s.key(3.5, "right", 0.55).key(4.1, "up", 1.8)
    s.shot(8.0, f"game/between_levels_{t}", "the window between two levels")
    s.key(8.1, "down").shot(8.4, f"game/between_levels_focus_{t}", "the window between levels with the keyboard focus")
    out.append(s)
    return out


def effects(skin):
    out, t = [], tag(skin)
    fx = ["--scene", "003_Game", "--levels", FX, "--tutorial", FX, "--set", "numLevel=1", "--set", "onAI=True"]
    # The runner stands on bricks at (2, 19) with a chest two cells to his left: he burns the brick
    # at (1, 20), charges a BigFire to the right, and walks left to the chest once the hole has closed.
    s = Session(fx, skin)
    s.key(2.0, "right", 0.04).key(2.2, "z", 0.04)
    s.shot(2.3, f"effects/burn_start_{t}", "a brick starts to burn")
    s.shot(2.45, f"effects/burn_{t}", "the flames eat into it")
    s.shot(2.9, f"effects/hole_{t}", "the hole is open")
    s.at(3.2, "key down x").shot(3.7, f"effects/bigfire_charge_{t}", "a BigFire charging (fire key held)")
    s.shot(4.0, f"effects/bigfire_blast_{t}", "the BigFire's blast at the release")
    s.at(4.8, "key up x")
    s.shot(8.6, f"effects/hole_closing_{t}", "a hole closing: the bricks grow back")
    s.at(9.0, "key down left").shot(9.37, f"effects/chest_taken_{t}", "the last chest taken: its points rise")
    s.at(9.9, "key up left").shot(10.3, f"effects/exit_ladder_{t}", "the exit ladder grows from the bottom")
    out.append(s)

    # He burns (1, 20) and walks into the hole as it closes on him.
    s = Session(fx, skin)
    s.key(2.0, "right", 0.04).key(2.2, "z", 0.04).key(8.4, "left", 0.4)
    s.shot(8.95, f"effects/death_{t}", "a death: the picture holds")
    s.shot(9.5, f"effects/death_pieces_{t}", "then he breaks apart")
    out.append(s)
    return out


def russian():
    s = Session(["--scene", "001_MainMenu", "--levels", MENU], lang="rus")
    s.shot(1.0, "russian/main_menu", "the main menu in Russian")
    s.press(1.1, "ButtonStory").shot(1.5, "russian/story_page1", "the story's first page in Russian")
    s.press(1.6, "ButtonStoryNext").shot(2.0, "russian/story_page2", "the story's second page in Russian")
    o = Session(["--scene", "002_Options"], lang="rus").shot(1.0, "russian/options", "the options list in Russian")
    c = Session(["--scene", "005_Controls"], lang="rus").shot(1.2, "russian/controls", "the controls menu in Russian")
    return [s, o, c]


def cell(m, n):
    """The editor grid's cell (m, n) in canvas units."""
    return 24 + m * 26 + 13, 92 + n * 26 + 13


def tap(s, t, m, n):
    x, y = cell(m, n)
    return s.at(t, f"touch down 1 {x} {y}").at(t + 0.05, f"touch up 1 {x} {y}")


def drag(s, t, m0, n, m1):
    (x0, y), (x1, _) = cell(m0, n), cell(m1, n)
    s.at(t, f"touch down 1 {x0} {y}")
    for k in range(1, 5):
        s.at(t + 0.04 * k, f"touch move 1 {x0 + (x1 - x0) * k / 4} {y}")
    return s.at(t + 0.2, f"touch up 1 {x1} {y}")


def editor(skin):
    t = tag(skin)
    s = Session(["--scene", "007_Editor"], skin, scheme=0 if skin == 1 else 3)
    s.shot(1.0, f"editor/empty_{t}", f"the level editor, empty, skin {skin}")
    # A floor, a ladder, too many robots and a chest nobody can reach: PLAY shows the rules' marks.
    s.press(1.1, "Tile_1")
    drag(s, 1.2, 2, 20, 29)
    s.press(1.5, "Tile_2")
    for n in range(14, 20):
        tap(s, 1.6 + 0.1 * (n - 14), 6, n)
    s.press(2.3, "Tile_1")
    drag(s, 2.4, 2, 13, 14)
    s.press(2.7, "Tile_8")
    for k in range(7):
        tap(s, 2.8 + 0.1 * k, 16 + k, 19)
    s.press(3.6, "Tile_5")
    tap(s, 3.7, 10, 12)
    tap(s, 3.8, 28, 5)
    s.press(3.9, "Tile_9")
    tap(s, 4.0, 3, 19)
    s.press(4.2, "ButtonPlay")
    s.shot(4.6, f"editor/rules_{t}", f"the editor's rule marks and reasons, skin {skin}")
    s.press(4.7, "ButtonSets")
    s.shot(5.2, f"editor/sets_{t}", f"the list of the player's level sets, skin {skin}")
    return [s]


def attract_and_way_through():
    d = Session(["--scene", "001_MainMenu", "--levels", MENU])
    d.shot(36.0, "editor/attract_demo", "the main menu's demo after 30 s without input")
    w = Session(["--scene", "003_Game", "--set", "numLevel=1", "--set", "deathsOnLevel=1", "--set", "deathCount=3"])
    w.key(1.7, "left").key(3.2, "escape").shot(3.5, "editor/way_through_offer", "the pause window after three deaths")
    w.press(3.6, "ButtonWayThrough").shot(6.0, "editor/way_through_replay", "a recorded way through the level")
    return [d, w]


def sessions():
    out = style() + attract_and_way_through()
    for skin in SKINS:
        out += editor(skin)
    for skin in SKINS:
        out += menu(skin) + (story_news_video() if skin == 1 else [])
        out += options(skin) + controls(skin) + game(skin) + effects(skin)
    return out + russian() + schemes()
