// Input.cpp -- device state, SDL event translation, script names and the recorder.
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A Sint16 runs from -32768 to 32767, so full left divides to slightly below -1; axisValue clamps
// that.
constexpr float kAxisMax = 32767.f;
// Real sticks rest a little off centre and rarely reach their rim; values between these two
// radii are stretched to 0..1.
constexpr float kStickDeadZoneMin = 0.125f;
constexpr float kStickDeadZoneMax = 0.925f;
// How far a stick axis must lean before navPressed counts it as a direction.
constexpr float kNavThreshold = 0.5f;

float axisValue(Sint16 v) { return std::clamp(float(v) / kAxisMax, -1.f, 1.f); }

// The dead zone is round: it looks at the length of the whole vector, then rescales it and keeps
// its direction. A raw (0.525, 0) gives (0.525 - 0.125) / 0.8 = 0.5, so (0.5, 0). A corner push
// longer than 0.925 comes out with length 1. The early return also keeps a zero length out of the
// division below.
Vec2 deadZoned(Vec2 raw) {
    float mag = raw.length();
    if (mag <= kStickDeadZoneMin) return {};
    float scaled = std::min(1.f, (mag - kStickDeadZoneMin) / (kStickDeadZoneMax - kStickDeadZoneMin));
    return raw * (scaled / mag);
}

std::string lower(std::string s) {
    // The cast matters: std::tolower is undefined for negative values other than EOF, and a plain
    // char above 127 may be negative.
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Fixed notation whatever the C locale says.
std::string fixed(float v, int decimals, bool trimZeros) {
    // Room for the largest float in fixed notation: a sign, 39 digits, the point and the three
    // decimals that callers ask for at most.
    char buf[48];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, res.ptr);
    // With three decimals, 0.5 is first "0.500" and becomes "0.5", while 0 goes from "0.000"
    // through "0." to "0". The test for a point protects whole numbers such as "100" from losing
    // their zeros.
    if (trimZeros && s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);  // no "-0"
    return s;
}

// Three trimmed decimals per axis, so a centred stick reads "0 0", which matches the starting
// value of lastStickLine_.
std::string stickText(Vec2 v) { return fixed(v.x, 3, true) + " " + fixed(v.y, 3, true); }

// Built once, on first use. Keys are lower case without spaces or underscores, because
// scancodeFromName strips both before it looks here.
const std::unordered_map<std::string, SDL_Scancode>& keyAliases() {
    static const auto table = [] {
        std::unordered_map<std::string, SDL_Scancode> t = {
            {"left", SDL_SCANCODE_LEFT},
            {"right", SDL_SCANCODE_RIGHT},
            {"up", SDL_SCANCODE_UP},
            {"down", SDL_SCANCODE_DOWN},
            {"space", SDL_SCANCODE_SPACE},
            {"escape", SDL_SCANCODE_ESCAPE},
            {"esc", SDL_SCANCODE_ESCAPE},
            {"return", SDL_SCANCODE_RETURN},
            {"enter", SDL_SCANCODE_RETURN},
            {"leftbracket", SDL_SCANCODE_LEFTBRACKET},
            {"rightbracket", SDL_SCANCODE_RIGHTBRACKET},
            {"backspace", SDL_SCANCODE_BACKSPACE},
            {"tab", SDL_SCANCODE_TAB},
        };
        // SDL numbers the letter keys without gaps, and F1 to F12 likewise, so an offset from the
        // first one is enough.
        for (int i = 0; i < 26; ++i) t[std::string(1, char('a' + i))] = SDL_Scancode(SDL_SCANCODE_A + i);
        // SDL orders the digit row 1..9, 0.
        for (int i = 1; i <= 9; ++i) t[std::to_string(i)] = SDL_Scancode(SDL_SCANCODE_1 + i - 1);
        t["0"] = SDL_SCANCODE_0;
        for (int i = 1; i <= 12; ++i) t["f" + std::to_string(i)] = SDL_Scancode(SDL_SCANCODE_F1 + i - 1);
        return t;
    }();
    return table;
}

}  // namespace

// The virtual pad must exist before any feeding: padButtonEvent and stickEvent find it by its id
// and do nothing when it is absent.
Input::Input() { pads_[kVirtualPad] = Pad{}; }

Input::~Input() {
    // The recorder may point into an owner that is already half gone.
    recorder_ = nullptr;
    // A handle may only be closed while its subsystem is up; after SDL_Quit it is stale. Unlike
    // closeDevices, this path skips removePad, so no releases are fed and nothing is recorded.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (auto& [id, pad] : pads_)
            if (pad.handle) SDL_GameControllerClose(pad.handle);
    if (SDL_WasInit(SDL_INIT_JOYSTICK))
        for (auto& [id, joy] : joysticks_)
            if (joy.handle) SDL_JoystickClose(joy.handle);
}

// Goes through removePad and removeJoystick, so held buttons are released, serials advance and the
// recorder still hears of each pad that leaves.
void Input::closeDevices() {
    // The ids are gathered first because removing a device erases its map entry, which would
    // invalidate the iterator of a running loop.
    std::vector<int> ids;
    for (auto& [id, pad] : pads_)
        if (id != kVirtualPad) ids.push_back(id);
    for (int id : ids) removePad(id);
    ids.clear();
    for (auto& [id, joy] : joysticks_) ids.push_back(id);
    for (int id : ids) removeJoystick(id);
}

// Must run before the frame's events are fed: an edge, a typed text or a lost pad reported earlier
// is wiped here. Held state (keys_, the pads' buttons and sticks) carries over.
void Input::beginFrame() {
    text_.clear();
    padLost_ = false;
    keysPressed_.fill(false);
    keysReleased_.fill(false);
    padPressed_.fill(false);
    padReleased_.fill(false);
    // navPressed compares against this to see a threshold crossing, so it has to be taken before
    // new stick events arrive.
    stickAtFrameStart_ = leftStick();

    // Compacts both vectors in place. out never runs ahead of i, so no unread entry is
    // overwritten, and touches_ and endPending_ keep matching indices.
    size_t out = 0;
    for (size_t i = 0; i < touches_.size(); ++i) {
        // An Ended touch has been visible for its one frame and is dropped.
        if (touches_[i].phase == Touch::Phase::Ended) continue;
        Touch t = touches_[i];
        // A touch that came and went within one frame shows Began for a frame, then Ended.
        t.phase = endPending_[i] ? Touch::Phase::Ended : Touch::Phase::Stationary;
        touches_[out] = t;
        endPending_[out] = false;
        ++out;
    }
    touches_.resize(out);
    endPending_.resize(out);
}

// --- queries ---

static bool validScancode(SDL_Scancode sc) { return sc > SDL_SCANCODE_UNKNOWN && sc < SDL_NUM_SCANCODES; }
// SDL's invalid button is -1 and its MAX is one past the last, so what passes here can index the
// button arrays.
static bool validButton(SDL_GameControllerButton b) {
    return b > SDL_CONTROLLER_BUTTON_INVALID && b < SDL_CONTROLLER_BUTTON_MAX;
}

// A touch stays Began for the whole of its first frame, so even a tap that already ended is found
// here.
bool Input::anyPressed() const {
    auto any = [](const auto& edges) { return std::find(edges.begin(), edges.end(), true) != edges.end(); };
    if (any(keysPressed_) || any(padPressed_)) return true;
    return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == Touch::Phase::Began; });
}

// The range check comes first in each of these queries, since the scancode indexes a fixed array;
// one out of range reads as not pressed, or as serial 0.
bool Input::key(SDL_Scancode sc) const { return validScancode(sc) && keys_[sc]; }
bool Input::keyPressed(SDL_Scancode sc) const { return validScancode(sc) && keysPressed_[sc]; }
bool Input::keyReleased(SDL_Scancode sc) const { return validScancode(sc) && keysReleased_[sc]; }
uint64_t Input::keyChangeSerial(SDL_Scancode sc) const { return validScancode(sc) ? keySerial_[sc] : 0; }

// The combined state: held while at least one pad, real or virtual, holds the button. setPadButton
// calls this before and after a change to find edges.
bool Input::padButton(SDL_GameControllerButton b) const {
    if (!validButton(b)) return false;
    for (auto& [id, pad] : pads_)
        if (pad.buttons[b]) return true;
    return false;
}
bool Input::padPressed(SDL_GameControllerButton b) const { return validButton(b) && padPressed_[b]; }
bool Input::padReleased(SDL_GameControllerButton b) const { return validButton(b) && padReleased_[b]; }
uint64_t Input::padButtonChangeSerial(SDL_GameControllerButton b) const { return validButton(b) ? padSerial_[b] : 0; }

// Compares squared lengths, which order the same as lengths. On a tie the earlier id stays, and
// the virtual pad's -1 sorts first.
Vec2 Input::leftStick() const {
    Vec2 best;
    for (auto& [id, pad] : pads_)
        if (pad.stick.sqrLength() > best.sqrLength()) best = pad.stick;
    return best;
}

// The virtual pad is one entry, so a real one makes it at least two.
bool Input::anyPad() const { return pads_.size() > 1; }

// With no real pad, padInUse_ names the virtual pad, whose type stays SDL_CONTROLLER_TYPE_UNKNOWN.
SDL_GameControllerType Input::padType() const {
    auto it = pads_.find(padInUse_);
    return it == pads_.end() ? SDL_CONTROLLER_TYPE_UNKNOWN : it->second.type;
}

bool Input::joystickTrigger() const {
    for (auto& [id, joy] : joysticks_)
        if (joy.trigger) return true;
    return false;
}

Vec2 Input::joystickStick() const {
    Vec2 best;
    for (auto& [id, joy] : joysticks_)
        if (joy.stick.sqrLength() > best.sqrLength()) best = joy.stick;
    return best;
}

bool Input::anyJoystick() const { return !joysticks_.empty(); }

// The null handle skips the virtual pad. The first pad with a handle decides the result; when it
// fails, no other is tried.
bool Input::rumble(float lowFrequency, float highFrequency, int durationMs) {
    // Maps 0..1 to SDL's 16-bit range with rounding: 0.5 gives 32768. Clamping first keeps the
    // cast from wrapping.
    auto strength = [](float v) { return Uint16(std::lround(std::clamp(v, 0.f, 1.f) * 65535.f)); };
    for (auto& [id, pad] : pads_)
        if (pad.handle)
            return SDL_GameControllerRumble(pad.handle, strength(lowFrequency), strength(highFrequency),
                                            Uint32(std::max(0, durationMs))) == 0;
    return false;
}

// A touch that began and ended within this frame still counts, as its phase reads Began until the
// next beginFrame.
int Input::touchCount() const {
    return int(
        std::count_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase != Touch::Phase::Ended; }));
}

bool Input::escapeHeld() const { return key(SDL_SCANCODE_ESCAPE) || key(SDL_SCANCODE_AC_BACK); }

bool Input::cancelHeld() const { return escapeHeld() || padButton(SDL_CONTROLLER_BUTTON_BACK); }

// Sources are tried in order: arrow keys, d-pad, then stick, and the first hit is returned. Two
// arrows pressed in one frame yield the one listed first.
NavDirection Input::navPressed() const {
    static constexpr std::pair<SDL_Scancode, NavDirection> keys[] = {{SDL_SCANCODE_LEFT, NavDirection::Left},
                                                                     {SDL_SCANCODE_RIGHT, NavDirection::Right},
                                                                     {SDL_SCANCODE_UP, NavDirection::Up},
                                                                     {SDL_SCANCODE_DOWN, NavDirection::Down}};
    static constexpr std::pair<SDL_GameControllerButton, NavDirection> buttons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, NavDirection::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, NavDirection::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, NavDirection::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, NavDirection::Down}};
    for (auto [sc, dir] : keys)
        if (keyPressed(sc)) return dir;
    for (auto [b, dir] : buttons)
        if (padPressed(b)) return dir;

    // A direction counts when the axis was at or inside the threshold at frame start and is beyond
    // it now. From 0.5 to 0.6 gives Right; from 0.6 to 0.9 gives nothing. A flick out and back
    // between two queries goes unseen.
    Vec2 now = leftStick(), before = stickAtFrameStart_;
    NavDirection dx = now.x > kNavThreshold && before.x <= kNavThreshold     ? NavDirection::Right
                      : now.x < -kNavThreshold && before.x >= -kNavThreshold ? NavDirection::Left
                                                                             : NavDirection::None;
    NavDirection dy = now.y > kNavThreshold && before.y <= kNavThreshold     ? NavDirection::Up
                      : now.y < -kNavThreshold && before.y >= -kNavThreshold ? NavDirection::Down
                                                                             : NavDirection::None;
    // Both axes crossed in the same frame: the larger deflection wins, and a tie goes to the
    // horizontal one. (0.8, 0.6) gives Right.
    if (dx != NavDirection::None && dy != NavDirection::None) return std::abs(now.x) >= std::abs(now.y) ? dx : dy;
    return dx != NavDirection::None ? dx : dy;
}

bool Input::submitPressed() const {
    return keyPressed(SDL_SCANCODE_RETURN) || keyPressed(SDL_SCANCODE_KP_ENTER) || keyPressed(SDL_SCANCODE_SPACE) ||
           padPressed(SDL_CONTROLLER_BUTTON_A);
}

// --- feeding ---

void Input::record(const std::string& line) const {
    if (recorder_) recorder_(line);
}

void Input::keyEvent(SDL_Scancode sc, bool down) {
    // Feeding the state a key already has is a no-op, so edges, serials and recorded lines stand
    // for real changes.
    if (!validScancode(sc) || keys_[sc] == down) return;
    keys_[sc] = down;
    (down ? keysPressed_ : keysReleased_)[sc] = true;
    // One counter serves all controls, so serials of different keys, buttons and sticks can be
    // compared to tell which changed last.
    keySerial_[sc] = ++serial_;
    record(std::string("key ") + (down ? "down " : "up ") + scancodeName(sc));
}

// Appends, so several text events in one frame add up until beginFrame clears them. Text that is
// empty after filtering leaves no line.
void Input::textEvent(const std::string& utf8) {
    // A script line ends at a line break and its comments at "#": such text could not replay.
    std::string clean;
    // Filtering single bytes cannot split a character: in UTF-8, bytes of a multi-byte sequence
    // all have the high bit set, and these three do not.
    for (char c : utf8)
        if (c != '\n' && c != '\r' && c != '#') clean += c;
    if (clean.empty()) return;
    text_ += clean;
    record("text " + clean);
}

void Input::padButtonEvent(SDL_GameControllerButton b, bool down) { setPadButton(kVirtualPad, b, down); }

// No dead zone here: the values are taken as already processed, so a recorded stick line replays
// unchanged.
void Input::stickEvent(float x, float y) {
    setPadStick(kVirtualPad, {std::clamp(x, -1.f, 1.f), std::clamp(y, -1.f, 1.f)});
}

// Common path for real and virtual pads. For example, with two pads holding A, releasing one
// changes only that pad's own state; releasing the second gives the edge, the serial and the "pad
// up a" line.
void Input::setPadButton(int padId, SDL_GameControllerButton b, bool down) {
    auto it = pads_.find(padId);
    if (!validButton(b) || it == pads_.end() || it->second.buttons[b] == down) return;
    // Comes before the combined-state check: a press marks the pad as in use even when another pad
    // already holds that button and no edge follows.
    if (padId != kVirtualPad && down) usePad(padId);
    // Has to be read before the pad's own state changes, or there would be nothing to compare
    // with.
    bool before = padButton(b);
    it->second.buttons[b] = down;
    // Several pads act as one: only a change of the combined state is an edge.
    if (padButton(b) == before) return;
    (down ? padPressed_ : padReleased_)[b] = true;
    padSerial_[b] = ++serial_;
    record(std::string("pad ") + (down ? "down " : "up ") + padButtonName(b));
}

void Input::setPadStick(int padId, Vec2 stick) {
    auto it = pads_.find(padId);
    if (it == pads_.end() || it->second.stick == stick) return;
    // A stick returning to rest does not count as use, so letting go of one pad cannot take over
    // from another.
    if (padId != kVirtualPad && !(stick == Vec2{})) usePad(padId);
    Vec2 before = leftStick();
    it->second.stick = stick;
    afterStickChange(before);
}

// Takes the combined stick from before the change. When a pad moves but another is deflected
// further, the combined value is the same and nothing is reported.
void Input::afterStickChange(Vec2 before) {
    Vec2 now = leftStick();
    if (now == before) return;
    // The serial moves on every change, even one too small to be recorded: 0.5001 to 0.5003 bumps
    // it, but both read "stick 0.5 0" and no second line is written.
    stickSerial_ = ++serial_;
    // Sticks stream many tiny moves; the script keeps three decimals, so only those are written.
    std::string line = "stick " + stickText(now);
    if (line != lastStickLine_) {
        lastStickLine_ = line;
        record(line);
    }
}

// Once set, the flag stops a newly connected pad from taking over in addPad.
void Input::usePad(int padId) {
    padInUse_ = padId;
    padInUseActed_ = true;
}

// Takes a device index, which is valid only for opening; from then on the pad is known by its
// instance id, the key of pads_.
void Input::addPad(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (pads_.count(id)) {
        SDL_GameControllerClose(c);  // opened twice: drop the extra reference
        return;
    }
    Pad& pad = pads_[id];
    pad.handle = c;
    pad.type = SDL_GameControllerGetType(c);
    // The counter is not lowered on removal, so a pad that is plugged in again gets a new number.
    pad.number = ++padsSoFar_;
    // A pad nobody has touched yet gives way to the new one: that is the one just picked up.
    if (!padInUseActed_) padInUse_ = id;
    record("pad connect " + std::to_string(pad.number) + " " + padTypeName(pad.type));
}

// Lets go of everything the pad held while it is still in pads_, so that the usual edges, serials
// and lines appear; erasing it directly would change the combined state without a trace. The
// virtual pad is refused.
void Input::removePad(int padId) {
    auto it = pads_.find(padId);
    if (it == pads_.end() || padId == kVirtualPad) return;
    // Read now, because padInUse_ is reassigned further down.
    const bool inUse = padId == padInUse_;
    // setPadButton neither adds nor erases pads, so the iterator stays valid through these calls.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (it->second.buttons[b]) setPadButton(padId, SDL_GameControllerButton(b), false);
    setPadStick(padId, {});
    if (it->second.handle && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(it->second.handle);
    record("pad remove " + std::to_string(it->second.number));
    pads_.erase(it);
    if (!inUse) return;
    // Stays set until the next beginFrame, so a removal has to be fed after that call to be seen
    // in the frame.
    padLost_ = true;
    // The pad that came last of those left takes over, until one of them is used.
    padInUse_ = kVirtualPad;
    // Numbers start at 1, so any real pad beats 0. With pads 1, 2 and 3 and the third pulled out,
    // number 2 takes over; with none left, the virtual pad stands for no pad.
    int latest = 0;
    for (auto& [id, pad] : pads_)
        if (id != kVirtualPad && pad.number > latest) {
            latest = pad.number;
            padInUse_ = id;
        }
    // The successor was chosen, not used, so a pad connected next may still replace it.
    padInUseActed_ = false;
}

// Like pad buttons, several joysticks act as one: the serial moves only when the combined trigger
// changes.
void Input::setJoystickTrigger(int joyId, bool down) {
    auto it = joysticks_.find(joyId);
    if (it == joysticks_.end() || it->second.trigger == down) return;
    bool before = joystickTrigger();
    it->second.trigger = down;
    if (joystickTrigger() != before) joyTriggerSerial_ = ++serial_;
}

void Input::setJoystickStick(int joyId, Vec2 stick) {
    auto it = joysticks_.find(joyId);
    if (it == joysticks_.end() || it->second.stick == stick) return;
    Vec2 before = joystickStick();
    it->second.stick = stick;
    if (!(joystickStick() == before)) joyStickSerial_ = ++serial_;
}

// Trigger and stick are reset before the erase so that the combined values and their serials
// follow the removal.
void Input::removeJoystick(int joyId) {
    auto it = joysticks_.find(joyId);
    if (it == joysticks_.end()) return;
    setJoystickTrigger(joyId, false);
    setJoystickStick(joyId, {});
    if (it->second.handle && SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickClose(it->second.handle);
    joysticks_.erase(it);
}

// A touch waiting to end is treated as gone, so the same id can go down again within the frame and
// gets an entry of its own.
int Input::liveTouch(int id) const {
    for (size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].id == id && touches_[i].phase != Touch::Phase::Ended && !endPending_[i]) return int(i);
    return -1;
}

// Moves and releases for an id that is not on the screen are ignored, so a stray event cannot
// create a touch.
void Input::touchEvent(Touch::Phase phase, int id, Vec2 canvasPos) {
    int i = liveTouch(id);
    auto recordTouch = [&](const char* what) {
        record(std::string("touch ") + what + " " + std::to_string(id) + " " + fixed(canvasPos.x, 1, false) + " " +
               fixed(canvasPos.y, 1, false));
    };
    switch (phase) {
        case Touch::Phase::Began:
            if (i < 0) {
                touches_.push_back({id, canvasPos, Touch::Phase::Began});
                endPending_.push_back(false);
                recordTouch("down");
                return;
            }
            [[fallthrough]];  // a second "down" for a finger already on the screen moves it
        case Touch::Phase::Moved:
        case Touch::Phase::Stationary:
            // An unchanged position is dropped, which leaves the phase alone and writes no line.
            if (i < 0 || touches_[i].position == canvasPos) return;
            touches_[i].position = canvasPos;
            // The first frame of a touch stays Began so that the press is seen.
            if (touches_[i].phase != Touch::Phase::Began) touches_[i].phase = Touch::Phase::Moved;
            recordTouch("move");
            return;
        case Touch::Phase::Ended:
            if (i < 0) return;
            touches_[i].position = canvasPos;
            // Setting Ended at once would hide the press from anyone looking for Began this frame.
            // The pending mark makes the next beginFrame turn it into Ended, and the one after
            // that removes it.
            if (touches_[i].phase == Touch::Phase::Began)
                endPending_[i] = true;
            else
                touches_[i].phase = Touch::Phase::Ended;
            recordTouch("up");
            return;
    }
}

// SDL's finger ids can be any 64-bit value; this maps them to small numbers. Only a finger going
// down may create an entry; others get -1 when unknown.
int Input::touchIdForFinger(int64_t fingerId, bool create) {
    if (auto it = fingerIds_.find(fingerId); it != fingerIds_.end()) return it->second;
    if (!create) return -1;
    // The smallest id from 1 that no finger holds, so ids stay small and readable in scripts.
    int id = 1;
    // Each clash raises id and restarts the scan, since the map is not sorted by touch id. With 1
    // and 3 held, 1 clashes, 2 does not, and 2 is returned.
    for (bool taken = true; taken;) {
        taken = false;
        for (auto& [f, t] : fingerIds_)
            if (t == id) {
                taken = true;
                ++id;
                break;
            }
    }
    fingerIds_[fingerId] = id;
    return id;
}

void Input::handleSdlEvent(const SDL_Event& e, const Viewport& viewport) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is not a new press. Repeated characters still arrive through
            // SDL_TEXTINPUT.
            if (e.key.repeat) return;
            keyEvent(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            return;
        case SDL_TEXTINPUT: textEvent(e.text.text); return;

        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: mouseEvent(e, viewport); return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: fingerEvent(e.tfinger, e.type, viewport); return;

        case SDL_CONTROLLERDEVICEADDED: addPad(e.cdevice.which); return;  // a device index here
        case SDL_CONTROLLERDEVICEREMOVED: removePad(e.cdevice.which); return;  // an instance id here
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // An event carrying -1 would otherwise change the virtual pad, which belongs to the
            // direct feeding calls.
            if (e.cbutton.which == kVirtualPad) return;
            setPadButton(e.cbutton.which, SDL_GameControllerButton(e.cbutton.button),
                         e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_CONTROLLERAXISMOTION: padAxisEvent(e.caxis); return;

        // As with pads, added carries a device index and removed an instance id.
        case SDL_JOYDEVICEADDED: addJoystick(e.jdevice.which); return;
        case SDL_JOYDEVICEREMOVED: removeJoystick(e.jdevice.which); return;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            // Game controllers send joystick events as well; their ids are not in joysticks_, so
            // the setter ignores them.
            if (e.jbutton.button == 0) setJoystickTrigger(e.jbutton.which, e.type == SDL_JOYBUTTONDOWN);
            return;
        case SDL_JOYAXISMOTION: joystickAxisEvent(e.jaxis); return;
        default: return;
    }
}

// The left mouse button is touch 0.
void Input::mouseEvent(const SDL_Event& e, const Viewport& viewport) {
    if (e.type == SDL_MOUSEMOTION) {
        // Motion matters only while the left button is held, since a mouse has no touch otherwise.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
        touchEvent(Touch::Phase::Moved, 0, viewport.pointToCanvas({float(e.motion.x), float(e.motion.y)}));
        return;
    }
    // Touch screens also send mouse events; the finger events already count those.
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    touchEvent(e.type == SDL_MOUSEBUTTONDOWN ? Touch::Phase::Began : Touch::Phase::Ended, 0,
               viewport.pointToCanvas({float(e.button.x), float(e.button.y)}));
}

// SDL gives finger positions as fractions of the window, so they are scaled to window size before
// the canvas conversion.
void Input::fingerEvent(const SDL_TouchFingerEvent& f, Uint32 type, const Viewport& viewport) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse, counted as touch 0
    int id = touchIdForFinger(int64_t(f.fingerId), type == SDL_FINGERDOWN);
    if (id < 0) return;
    Vec2 pos = viewport.windowToCanvas({f.x * float(viewport.windowWidth), f.y * float(viewport.windowHeight)});
    Touch::Phase ph = type == SDL_FINGERDOWN ? Touch::Phase::Began
                      : type == SDL_FINGERUP ? Touch::Phase::Ended
                                             : Touch::Phase::Moved;
    touchEvent(ph, id, pos);
    // Freed only after the release was fed under this id. The next finger down may then reuse the
    // number, even in the same frame.
    if (type == SDL_FINGERUP) fingerIds_.erase(int64_t(f.fingerId));
}

void Input::padAxisEvent(const SDL_ControllerAxisEvent& a) {
    auto it = pads_.find(a.which);
    if (it == pads_.end() || it->first == kVirtualPad) return;
    // Each event brings one axis, but the round dead zone needs both, so the undistorted pair is
    // kept per pad and only the result goes to setPadStick.
    Vec2 raw = it->second.rawStick;
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTX)
        raw.x = axisValue(a.value);
    else if (a.axis == SDL_CONTROLLER_AXIS_LEFTY)
        raw.y = -axisValue(a.value);  // SDL's y points down
    else
        return;
    it->second.rawStick = raw;
    setPadStick(it->first, deadZoned(raw));
}

void Input::addJoystick(int deviceIndex) {
    // Game controllers come here too; they are served as pads.
    if (SDL_IsGameController(deviceIndex)) return;
    SDL_Joystick* j = SDL_JoystickOpen(deviceIndex);
    if (!j) return;
    // The instance id identifies the device from here on. Opening one that is already open yields
    // the same id, and the extra reference is closed below.
    int id = SDL_JoystickInstanceID(j);
    if (!joysticks_.count(id)) {
        // What a mapping line for it needs: a pad shows up here when SDL has none for it.
        char guid[33];
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(j), guid, sizeof guid);
        const char* name = SDL_JoystickName(j);
        Log::info(std::string("joystick without a gamepad mapping: ") + (name ? name : "?") + ", GUID " + guid);
    }
    if (joysticks_.count(id)) {
        SDL_JoystickClose(j);
        return;
    }
    joysticks_[id].handle = j;
}

void Input::joystickAxisEvent(const SDL_JoyAxisEvent& a) {
    auto it = joysticks_.find(a.which);
    // Only axes 0 and 1 form the stick; further axes are ignored.
    if (it == joysticks_.end() || a.axis > 1) return;
    Vec2& raw = it->second.rawStick;
    if (a.axis == 0)
        raw.x = axisValue(a.value);
    else
        raw.y = -axisValue(a.value);
    setJoystickStick(it->first, deadZoned(raw));
}

// --- names ---

std::optional<SDL_Scancode> Input::scancodeFromName(std::string name) {
    std::string l = lower(name);
    // The "sc" form needs nothing but digits after the prefix, so "scrolllock" falls through to
    // the name lookup. "sc44" gives scancode 44; "sc0" is refused because 0 is SDL's unknown key.
    if (l.size() > 2 && l.compare(0, 2, "sc") == 0 && l.find_first_not_of("0123456789", 2) == std::string::npos &&
        l.size() < 8) {
        // At most five digits, so stoi cannot overflow; the range is checked before the cast, since
        // an enum holding a value beyond its own is undefined.
        int n = std::stoi(l.substr(2));
        if (n > SDL_SCANCODE_UNKNOWN && n < SDL_NUM_SCANCODES) return SDL_Scancode(n);
        return std::nullopt;
    }
    // Only the alias lookup uses the compact form, so "Left_Bracket" finds "leftbracket". SDL's
    // own names need their spaces, hence the separate replacement below.
    std::string compact;
    for (char c : l)
        if (c != '_' && c != ' ') compact += c;
    if (auto it = keyAliases().find(compact); it != keyAliases().end()) return it->second;
    std::replace(name.begin(), name.end(), '_', ' ');
    if (name.empty()) return std::nullopt;
    SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
    if (sc == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return sc;
}

// A name is used only if scancodeFromName turns it back into the same key; otherwise the number
// form is written. "Left Shift" becomes "Left_Shift" and reads back. Changes to the parser
// therefore also change what is recorded.
std::string Input::scancodeName(SDL_Scancode sc) {
    std::string name = validScancode(sc) ? SDL_GetScancodeName(sc) : "";
    std::replace(name.begin(), name.end(), ' ', '_');
    // "#" starts a comment in scripts, and a few SDL names are shared by two keys.
    if (name.empty() || name.find('#') != std::string::npos || scancodeFromName(name) != sc)
        return "sc" + std::to_string(int(sc));
    return name;
}

std::optional<SDL_GameControllerButton> Input::padButtonFromName(std::string name) {
    static const std::unordered_map<std::string, SDL_GameControllerButton> aliases = {
        {"south", SDL_CONTROLLER_BUTTON_A},       {"east", SDL_CONTROLLER_BUTTON_B},
        {"west", SDL_CONTROLLER_BUTTON_X},        {"north", SDL_CONTROLLER_BUTTON_Y},
        {"buttonsouth", SDL_CONTROLLER_BUTTON_A}, {"buttoneast", SDL_CONTROLLER_BUTTON_B},
        {"buttonwest", SDL_CONTROLLER_BUTTON_X},  {"buttonnorth", SDL_CONTROLLER_BUTTON_Y},
        {"select", SDL_CONTROLLER_BUTTON_BACK},
    };
    // Aliases are tried first, then SDL's own lower-case names; an unknown name comes back from
    // SDL as the invalid button and is turned into nothing.
    std::string l = lower(std::move(name));
    if (auto it = aliases.find(l); it != aliases.end()) return it->second;
    if (l.empty()) return std::nullopt;
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(l.c_str());
    if (!validButton(b)) return std::nullopt;
    return b;
}

namespace {
// Read in both directions, by padTypeFromName and padTypeName, so each name and each type should
// appear once; on a repeat the first entry wins.
constexpr std::pair<const char*, SDL_GameControllerType> kPadTypeNames[] = {
    {"generic", SDL_CONTROLLER_TYPE_UNKNOWN},
    {"xbox360", SDL_CONTROLLER_TYPE_XBOX360},
    {"xboxone", SDL_CONTROLLER_TYPE_XBOXONE},
    {"ps3", SDL_CONTROLLER_TYPE_PS3},
    {"ps4", SDL_CONTROLLER_TYPE_PS4},
    {"ps5", SDL_CONTROLLER_TYPE_PS5},
    {"switchpro", SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO},
    {"joyconleft", SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT},
    {"joyconright", SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT},
    {"joyconpair", SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR},
    {"luna", SDL_CONTROLLER_TYPE_AMAZON_LUNA},
    {"stadia", SDL_CONTROLLER_TYPE_GOOGLE_STADIA},
    {"shield", SDL_CONTROLLER_TYPE_NVIDIA_SHIELD},
};
}  // namespace

std::optional<SDL_GameControllerType> Input::padTypeFromName(const std::string& name) {
    const std::string l = lower(name);
    for (auto [n, type] : kPadTypeNames)
        if (l == n) return type;
    return std::nullopt;
}

std::string Input::padTypeName(SDL_GameControllerType type) {
    for (auto [n, t] : kPadTypeNames)
        if (t == type) return n;
    return "generic";  // the virtual type, and types newer than this list
}

std::string Input::padButtonName(SDL_GameControllerButton b) {
    // A null result must not reach std::string, which cannot be built from a null pointer; it
    // becomes an empty name.
    const char* s = validButton(b) ? SDL_GameControllerGetStringForButton(b) : nullptr;
    return s ? s : "";
}

}  // namespace engine
