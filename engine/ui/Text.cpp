// Text.cpp -- colour markup, line wrapping and text drawn with SDL_ttf at the real pixel size.
//
// The drawn text is kept as one texture per element and made again only when something that
// shows changes (the text, its pixel size, colour, rect, alignment), so a still screen costs one
// copy per text and frame.
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <list>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Draw.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Limit for either side of a text's surface; glyph pixels beyond it are dropped by blendOnto.
constexpr int kMaxTextureSide = 4096;
constexpr size_t kMaxOpenFonts = 24;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only s is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at the start of s: its length and colour.
size_t readColorTag(std::string_view s, Color base, Color& out) {
    constexpr std::string_view open = "<color=#";
    if (!startsWithNoCase(s, open)) return 0;
    size_t i = open.size();
    size_t digits = 0;
    while (i + digits < s.size() && hexDigit(s[i + digits]) >= 0) ++digits;
    // Exactly 6 or 8 digits followed by '>' make a tag. Otherwise the result is 0 and the parser
    // keeps the characters as ordinary text. The size check comes before the read of the closing
    // character.
    if ((digits != 6 && digits != 8) || i + digits >= s.size() || s[i + digits] != '>') return 0;
    auto byte = [&](size_t k) { return hexDigit(s[i + 2 * k]) * 16 + hexDigit(s[i + 2 * k + 1]); };
    out = Color::fromBytes(byte(0), byte(1), byte(2), digits == 8 ? byte(3) : 255);
    // Without alpha digits the tag takes the alpha of the element's base colour, not that of an
    // enclosing tag.
    if (digits == 6) out.a = base.a;
    return i + digits + 1;
}

// Open fonts by style and pixel size; the oldest closes when too many are open.
class FontCache {
public:
    // The pointer stays owned by the cache and is good only until later calls push its entry out,
    // so callers should fetch it again for each use rather than keep it.
    TTF_Font* get(bool bold, int pixelSize) {
        for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
            if (it->bold == bold && it->size == pixelSize) {
                fonts_.splice(fonts_.begin(), fonts_, it);
                return it->font;
            }
        if (!TTF_WasInit() && TTF_Init() != 0) {
            if (!failed_) Log::error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
            // Silences further log lines only; later calls still try to open the font again.
            failed_ = true;
            return nullptr;
        }
        TTF_Font* f = TTF_OpenFont(bold ? kFontBold : kFontRegular, pixelSize);
        if (!f) {
            if (!failed_) Log::error(std::string("text: cannot open the font: ") + TTF_GetError());
            failed_ = true;
            return nullptr;
        }
        fonts_.push_front({bold, pixelSize, f});
        // The new font is already at the front, so the one closed here is the least recently used
        // and not the one being returned.
        if (fonts_.size() > kMaxOpenFonts) {
            TTF_CloseFont(fonts_.back().font);
            fonts_.pop_back();
        }
        return f;
    }

private:
    struct Entry {
        bool bold;
        int size;
        TTF_Font* font;
    };
    std::list<Entry> fonts_;  // most recently used first
    bool failed_ = false;
};

FontCache& fonts() {
    // Never destroyed: closing fonts after SDL_ttf has quit would crash at exit.
    static auto* cache = new FontCache();
    return *cache;
}

// Straight-alpha "over" of a glyph surface onto the text surface (both ARGB8888).
void blendOnto(SDL_Surface* dst, SDL_Surface* src, int atX, int atY, float alpha) {
    for (int y = 0; y < src->h; ++y) {
        int dy = atY + y;
        if (dy < 0 || dy >= dst->h) continue;
        auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int dx = atX + x;
            if (dx < 0 || dx >= dst->w) continue;
            uint32_t sp = s[x];
            // Glyph coverage times the run's own alpha. Skipping zero also keeps oa above 0, which
            // the division in mix relies on.
            float sa = float(sp >> 24) / 255.f * alpha;
            if (sa <= 0) continue;
            uint32_t dp = d[dx];
            float da = float(dp >> 24) / 255.f;
            float oa = sa + da * (1 - sa);
            auto mix = [&](int shift) {
                float sc = float((sp >> shift) & 0xFF), dc = float((dp >> shift) & 0xFF);
                // Colours are weighted by alpha and divided by the resulting alpha, to stay
                // unpremultiplied. White at sa 0.5 over opaque black gives 127.5, stored as 128;
                // over a clear pixel it stays 255 and only the alpha is halved.
                return uint32_t(std::lround((sc * sa + dc * da * (1 - sa)) / oa)) & 0xFF;
            };
            d[dx] = (uint32_t(std::lround(oa * 255.f)) << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
        }
    }
}

}  // namespace

std::vector<TextRun> parseColorMarkup(std::string_view text, Color base) {
    std::vector<TextRun> out;
    std::vector<Color> open{base};
    auto add = [&](std::string_view piece) {
        if (piece.empty()) return;
        if (!out.empty() && out.back().color == open.back())
            out.back().text += piece;
        else
            out.push_back({std::string(piece), open.back()});
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::string_view rest = text.substr(i);
            Color c;
            if (size_t n = readColorTag(rest, base, c)) {
                open.push_back(c);
                i += n;
                continue;
            }
            if (open.size() > 1 && startsWithNoCase(rest, "</color>")) {
                open.pop_back();
                i += 8;
                continue;
            }
        }
        size_t next = text.find('<', i + 1);
        if (next == std::string_view::npos) next = text.size();
        add(text.substr(i, next - i));
        i = next;
    }
    return out;
}

namespace {

// A word with its trailing spaces; it may change colour in the middle.
struct Word {
    std::vector<TextRun> pieces;
    bool lineBreak = false;  // a break that follows this word
};

std::vector<Word> splitWords(const std::vector<TextRun>& runs) {
    std::vector<Word> words(1);
    bool inSpaces = false;
    for (const auto& run : runs) {
        for (char ch : run.text) {
            if (ch == '\r') continue;  // texts from files may end lines with CR LF
            if (ch == '\n') {
                words.back().lineBreak = true;
                words.emplace_back();
                inSpaces = false;
                continue;
            }
            bool space = ch == ' ';
            if (!space && inSpaces) words.emplace_back();
            inSpaces = space;
            auto& pieces = words.back().pieces;
            if (pieces.empty() || !(pieces.back().color == run.color)) pieces.push_back({"", run.color});
            pieces.back().text += ch;
        }
    }
    return words;
}

using Measure = std::function<float(std::string_view)>;

// The width of the pieces without their trailing spaces; `full` gets the width with them.
float trimmedWidth(const std::vector<TextRun>& pieces, float& full, const Measure& measure) {
    full = 0;
    for (const auto& p : pieces) full += measure(p.text);
    float trailing = 0;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        size_t end = it->text.find_last_not_of(' ');
        if (end == std::string::npos) {
            trailing += measure(it->text);
            continue;
        }
        trailing += measure(std::string_view(it->text).substr(end + 1));
        break;
    }
    return full - trailing;
}

void finishLine(TextLine& line, const Measure& measure) {
    // Trailing spaces do not count for alignment.
    while (!line.runs.empty()) {
        auto& last = line.runs.back().text;
        size_t end = last.find_last_not_of(' ');
        if (end == std::string::npos) {
            line.runs.pop_back();
            continue;
        }
        last.erase(end + 1);
        break;
    }
    line.width = 0;
    for (const auto& r : line.runs) line.width += measure(r.text);
}

void appendPieces(TextLine& line, const std::vector<TextRun>& pieces) {
    auto& lr = line.runs;
    for (const auto& p : pieces) {
        if (!lr.empty() && lr.back().color == p.color)
            lr.back().text += p.text;
        else
            lr.push_back(p);
    }
}

}  // namespace

std::vector<TextLine> wrapRuns(const std::vector<TextRun>& runs, float maxWidth, const Measure& measure) {
    std::vector<TextLine> lines(1);
    float lineFull = 0;  // width with the trailing spaces, where the next word would start
    auto breakLine = [&] {
        finishLine(lines.back(), measure);
        lines.emplace_back();
        lineFull = 0;
    };
    for (const auto& w : splitWords(runs)) {
        float full = 0;
        float visible = trimmedWidth(w.pieces, full, measure);
        if (maxWidth > 0 && !lines.back().runs.empty() && lineFull + visible > maxWidth) breakLine();
        appendPieces(lines.back(), w.pieces);
        lineFull += full;
        if (w.lineBreak) breakLine();
    }
    finishLine(lines.back(), measure);
    return lines;
}

Text::~Text() {
    if (texture_) SDL_DestroyTexture(texture_);
}

std::string Text::plainText() const {
    if (!richText) return text;
    std::string out;
    for (const auto& r : parseColorMarkup(text, color)) out += r.text;
    return out;
}

namespace {

float textWidth(TTF_Font* font, std::string_view s) {
    if (s.empty()) return 0.f;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, std::string(s).c_str(), &w, &h);
    return float(w);
}

// Where a thing of `size` starts in `room`: 0, 1, 2 for start, centre, end.
float alignedIn(int which, float room, float size) {
    return which == 0 ? 0.f : which == 1 ? (room - size) / 2 : room - size;
}

void blendRun(SDL_Surface* surf, TTF_Font* font, const TextRun& run, int x, int y) {
    SDL_Color c{run.color.r8(), run.color.g8(), run.color.b8(), 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), c);
    if (!glyphs) return;
    SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? glyphs
                            : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) blendOnto(surf, argb, x, y, run.color.a);
    if (argb && argb != glyphs) SDL_FreeSurface(argb);
    SDL_FreeSurface(glyphs);
}

// The lines drawn onto a new surface, each aligned to column `col`; null when none could be made.
SDL_Surface* drawLines(TTF_Font* font, const std::vector<TextLine>& lines, int surfW, int surfH, int col,
                       int lineSkip) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, surfW, surfH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) return nullptr;
    for (size_t li = 0; li < lines.size(); ++li) {
        float x = std::round(alignedIn(col, float(surfW), lines[li].width));
        int y = int(li) * lineSkip;
        for (const auto& run : lines[li].runs) {
            if (run.text.empty()) continue;
            blendRun(surf, font, run, int(x), y);
            x += textWidth(font, run.text);
        }
    }
    return surf;
}

}  // namespace

void Text::draw(SDL_Renderer* renderer, const Rect& windowRect, float pixelsPerUnit) const {
    int pixelSize = int(std::lround(fontSize * pixelsPerUnit));
    if (text.empty() || pixelSize < 1 || color.a8() == 0) return;
    Cache key{text, pixelSize, color,   int(std::lround(windowRect.w)), int(std::lround(windowRect.h)), alignment,
              wrap, bold,      richText};
    if (!(texture_ && textureOwner_ == renderer && key == cacheKey_)) makeTexture(renderer, key);
    if (!texture_) return;
    SDL_FRect dst{float(std::lround(windowRect.x + offsetX_)), float(std::lround(windowRect.y + offsetY_)),
                  float(texW_), float(texH_)};
    draw::copy(renderer, texture_, nullptr, dst, {});
}

// Leaves texture_ null when the font, the surface or the texture could not be made.
void Text::makeTexture(SDL_Renderer* renderer, const Cache& key) const {
    if (texture_ && textureOwner_ == renderer) SDL_DestroyTexture(texture_);
    // A texture of another renderer is left to that renderer, which frees it when it goes.
    texture_ = nullptr;
    textureOwner_ = nullptr;
    cacheKey_ = key;

    TTF_Font* font = fonts().get(bold, key.pixelSize);
    if (!font) return;
    auto measure = [font](std::string_view s) { return textWidth(font, s); };
    auto runs = richText ? parseColorMarkup(text, color) : std::vector<TextRun>{{text, color}};
    auto lines = wrapRuns(runs, wrap ? float(key.rectW) : 0.f, measure);

    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.width);
    const int lineSkip = TTF_FontLineSkip(font);
    const int blockH = lineSkip * int(lines.size() - 1) + TTF_FontHeight(font);
    const int surfW = std::clamp(int(std::ceil(std::max(widest, float(key.rectW)))), 1, kMaxTextureSide);
    const int surfH = std::clamp(blockH, 1, kMaxTextureSide);
    const int col = int(alignment) % 3, row = int(alignment) / 3;
    offsetX_ = alignedIn(col, float(key.rectW), float(surfW));
    offsetY_ = alignedIn(row, float(key.rectH), float(surfH));

    SDL_Surface* surf = drawLines(font, lines, surfW, surfH, col, lineSkip);
    if (!surf) return;
    texture_ = SDL_CreateTextureFromSurface(renderer, surf);
    SDL_FreeSurface(surf);
    if (!texture_) return;
    // A new texture may come back at the old one's address: the frame must not pass as unchanged.
    noteTextureContentChange();
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    textureOwner_ = renderer;
    texW_ = surfW;
    texH_ = surfH;
}

}  // namespace engine
