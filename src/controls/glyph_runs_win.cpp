#include "controls/glyph_runs_win.h"

#include <usp10.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "controls/font_links_win.h"
#include "framework/handles_win.h"
#include "base/wide_text_win.h"

namespace stw {
namespace {

// A font's Uniscribe cache, freed with the font's use here.
class ScriptCache {
 public:
  ScriptCache() = default;
  ~ScriptCache() { ScriptFreeCache(&cache_); }
  ScriptCache(const ScriptCache&) = delete;
  ScriptCache& operator=(const ScriptCache&) = delete;
  SCRIPT_CACHE* get() { return &cache_; }

 private:
  SCRIPT_CACHE cache_ = nullptr;
};

struct Face {
  UniqueFont font;
  ScriptCache cache;
  WORD default_glyph = 0;
  int ascent = 0;
  int height = 0;
};

// A selected font's copy and the faces linked to it, made as they are first
// needed. The faces draw no underline of their own: each font would put it
// at its own depth, so the selected font's underline is drawn under all.
struct FontChain {
  LOGFONTW logfont{};  // the selected font's, without underline
  bool underline = false;
  int underline_offset = 0;  // from the baseline down
  int underline_size = 0;
  std::vector<std::wstring> linked;
  std::vector<std::unique_ptr<Face>> faces;  // [0]: the selected font's copy

  std::size_t FaceCount() const { return 1 + linked.size(); }
};

struct Shaped {
  std::vector<WORD> glyphs;
  std::vector<WORD> clusters;  // per character: its cluster's first glyph
  std::vector<SCRIPT_VISATTR> attributes;
};

struct Run {
  Face* face = nullptr;
  SCRIPT_ANALYSIS analysis{};
  std::vector<WORD> glyphs;
  std::vector<int> advances;
  std::vector<GOFFSET> offsets;
  int width = 0;
};

// The script items of `text` in logical order, with its end as a last item.
std::vector<SCRIPT_ITEM> Itemize(std::wstring_view text) {
  const int length = static_cast<int>(text.size());
  std::vector<SCRIPT_ITEM> items(text.size() + 2);
  int count = 0;
  if (FAILED(ScriptItemize(text.data(), length, length + 1, nullptr, nullptr, items.data(), &count))) return {};
  items.resize(static_cast<std::size_t>(count) + 1);
  return items;
}

// Item indices from left to right, as their bidirectional levels place them.
std::vector<int> VisualOrder(const std::vector<SCRIPT_ITEM>& items) {
  const std::size_t count = items.size() - 1;
  std::vector<BYTE> levels(count);
  for (std::size_t i = 0; i < count; ++i) levels[i] = static_cast<BYTE>(items[i].a.s.uBidiLevel);
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  if (count > 0) ScriptLayout(static_cast<int>(count), levels.data(), order.data(), nullptr);
  return order;
}

// The glyphs of `text` in `face`, or nothing when the font cannot shape it
// (USP_E_SCRIPT_NOT_IN_FONT among others) or could not be made.
std::optional<Shaped> ShapeIn(HDC dc, Face& face, std::wstring_view text, SCRIPT_ANALYSIS& analysis) {
  if (!face.font) return std::nullopt;
  SelectedObject selected(dc, face.font.get());
  Shaped shaped;
  shaped.clusters.resize(text.size());
  // The size Uniscribe advises, doubled while it is too small.
  for (std::size_t capacity = text.size() * 3 / 2 + 16; capacity <= text.size() * 8 + 64; capacity *= 2) {
    shaped.glyphs.resize(capacity);
    shaped.attributes.resize(capacity);
    int count = 0;
    const HRESULT result =
        ScriptShape(dc, face.cache.get(), text.data(), static_cast<int>(text.size()), static_cast<int>(capacity),
                    &analysis, shaped.glyphs.data(), shaped.clusters.data(), shaped.attributes.data(), &count);
    if (result == E_OUTOFMEMORY) continue;
    if (FAILED(result)) return std::nullopt;
    shaped.glyphs.resize(static_cast<std::size_t>(count));
    shaped.attributes.resize(static_cast<std::size_t>(count));
    return shaped;
  }
  return std::nullopt;
}

// The advances and offsets of shaped glyphs; nothing when they cannot be placed.
std::optional<Run> Place(HDC dc, Face& face, const SCRIPT_ANALYSIS& analysis, Shaped& shaped) {
  SelectedObject selected(dc, face.font.get());
  Run run;
  run.face = &face;
  run.analysis = analysis;
  const std::size_t count = shaped.glyphs.size();
  run.advances.resize(count);
  run.offsets.resize(count);
  ABC abc{};
  if (FAILED(ScriptPlace(dc, face.cache.get(), shaped.glyphs.data(), static_cast<int>(count), shaped.attributes.data(),
                         &run.analysis, run.advances.data(), run.offsets.data(), &abc))) {
    return std::nullopt;
  }
  run.glyphs = std::move(shaped.glyphs);
  run.width = std::accumulate(run.advances.begin(), run.advances.end(), 0);
  return run;
}

// The description a font was made from, as a key: every field, the face
// name up to its end.
std::string KeyOf(const LOGFONTW& logfont) {
  std::string key(reinterpret_cast<const char*>(&logfont), offsetof(LOGFONTW, lfFaceName));
  const std::size_t length = std::find(std::begin(logfont.lfFaceName), std::end(logfont.lfFaceName), L'\0') -
                             std::begin(logfont.lfFaceName);
  key.append(reinterpret_cast<const char*>(logfont.lfFaceName), length * sizeof(wchar_t));
  return key;
}

// The process's chains by font description. Few fonts are ever drawn with;
// should many come and go (zoom, screens of other DPI), all are let go.
constexpr std::size_t kMostChains = 32;
std::map<std::string, std::unique_ptr<FontChain>>& Chains() {
  static std::map<std::string, std::unique_ptr<FontChain>> chains;
  return chains;
}

// One call's shaping on `dc`, with the process's chains.
struct Shaper {
  HDC dc;

  // Runs from left to right: each script item shaped through the chain of
  // fonts, the items in visual order, a right-to-left item's pieces reversed.
  std::vector<Run> Shape(std::string_view text) {
    FontChain& chain = ChainOfCurrentFont();
    const std::wstring wide = Widen(text);
    const std::vector<SCRIPT_ITEM> items = Itemize(wide);
    std::vector<Run> runs;
    if (items.empty()) return runs;
    for (const int i : VisualOrder(items)) {
      const auto item = static_cast<std::size_t>(i);
      const auto begin = static_cast<std::size_t>(items[item].iCharPos);
      const auto end = static_cast<std::size_t>(items[item + 1].iCharPos);
      std::vector<Run> pieces;
      ShapeFrom(chain, 0, std::wstring_view(wide).substr(begin, end - begin), items[item].a, pieces);
      if (items[item].a.fRTL) std::reverse(pieces.begin(), pieces.end());
      std::move(pieces.begin(), pieces.end(), std::back_inserter(runs));
    }
    return runs;
  }

  // Shapes `text` in the chain's face `index`; the characters it has no
  // glyph for go on to the next face, and those no face has are drawn in the
  // selected font, as DrawText would.
  void ShapeFrom(FontChain& chain, std::size_t index, std::wstring_view text, SCRIPT_ANALYSIS analysis,
                 std::vector<Run>& runs) {
    if (index == chain.FaceCount()) {
      ShapeAsIs(FaceAt(chain, 0), text, analysis, runs);
      return;
    }
    Face& face = FaceAt(chain, index);
    std::optional<Shaped> shaped = ShapeIn(dc, face, text, analysis);
    std::vector<bool> missing(text.size(), true);
    if (shaped) {
      for (std::size_t i = 0; i < text.size(); ++i) {
        missing[i] = shaped->glyphs[shaped->clusters[i]] == face.default_glyph;
      }
    }
    if (std::find(missing.begin(), missing.end(), true) == missing.end()) {
      Add(Place(dc, face, analysis, *shaped), runs);
      return;
    }
    // Pieces of like characters; a surrogate pair is one cluster, never split.
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = start;
      while (end < text.size() && missing[end] == missing[start]) ++end;
      const std::wstring_view piece = text.substr(start, end - start);
      if (missing[start]) {
        ShapeFrom(chain, index + 1, piece, analysis, runs);
      } else if (std::optional<Shaped> piece_shaped = ShapeIn(dc, face, piece, analysis)) {
        Add(Place(dc, face, analysis, *piece_shaped), runs);
      }
      start = end;
    }
  }

  // Shapes `text` in `face` whatever glyphs it has.
  void ShapeAsIs(Face& face, std::wstring_view text, SCRIPT_ANALYSIS analysis, std::vector<Run>& runs) {
    std::optional<Shaped> shaped = ShapeIn(dc, face, text, analysis);
    if (!shaped) {
      // As no script in particular, the font gives its default glyph.
      analysis.eScript = SCRIPT_UNDEFINED;
      shaped = ShapeIn(dc, face, text, analysis);
    }
    if (shaped) Add(Place(dc, face, analysis, *shaped), runs);
  }

  static void Add(std::optional<Run> run, std::vector<Run>& runs) {
    if (run) runs.push_back(std::move(*run));
  }

  FontChain& ChainOfCurrentFont() {
    LOGFONTW logfont{};
    GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof logfont, &logfont);
    std::string key = KeyOf(logfont);
    auto& chains = Chains();
    if (const auto found = chains.find(key); found != chains.end()) return *found->second;
    if (chains.size() >= kMostChains) chains.clear();

    auto chain = std::make_unique<FontChain>();
    chain->logfont = logfont;
    if (logfont.lfUnderline) {
      chain->underline = true;
      chain->logfont.lfUnderline = FALSE;
      MeasureUnderline(*chain);
    }
    // The links of the face that really draws come first (Wine draws
    // "Tahoma" with a face of its own), then those of the face asked for.
    wchar_t drawn[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, drawn);
    for (const std::wstring& face : {std::wstring(drawn), std::wstring(logfont.lfFaceName)}) {
      for (const std::string& linked : LinkedFaces(Narrow(face))) {
        std::wstring wide = Widen(linked);
        if (std::find(chain->linked.begin(), chain->linked.end(), wide) == chain->linked.end()) {
          chain->linked.push_back(std::move(wide));
        }
      }
    }
    return *chains.emplace(std::move(key), std::move(chain)).first->second;
  }

  // Where the selected (current) font puts its underline.
  void MeasureUnderline(FontChain& chain) {
    chain.underline_offset = 1;
    chain.underline_size = 1;
    const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
    if (size < sizeof(OUTLINETEXTMETRICW)) return;
    std::vector<char> buffer(size);
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    if (GetOutlineTextMetricsW(dc, size, metrics) == 0) return;
    chain.underline_offset = -metrics->otmsUnderscorePosition;
    chain.underline_size = std::max(1, static_cast<int>(metrics->otmsUnderscoreSize));
  }

  // Face 0 is a copy of the selected font; face n the n-th linked face at
  // the selected font's size, weight and slant.
  Face& FaceAt(FontChain& chain, std::size_t index) {
    while (chain.faces.size() <= index) {
      const std::size_t next = chain.faces.size();
      LOGFONTW logfont = chain.logfont;
      if (next > 0) {
        const std::wstring& name = chain.linked[next - 1];
        std::fill(std::begin(logfont.lfFaceName), std::end(logfont.lfFaceName), L'\0');
        std::copy_n(name.begin(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1), logfont.lfFaceName);
        logfont.lfCharSet = DEFAULT_CHARSET;
      }
      chain.faces.push_back(MakeFace(logfont));
    }
    return *chain.faces[index];
  }

  std::unique_ptr<Face> MakeFace(const LOGFONTW& logfont) {
    auto face = std::make_unique<Face>();
    face->font.reset(CreateFontIndirectW(&logfont));
    SelectedObject selected(dc, face->font.get());
    SCRIPT_FONTPROPERTIES properties{};
    properties.cBytes = sizeof properties;
    if (SUCCEEDED(ScriptGetFontProperties(dc, face->cache.get(), &properties))) {
      face->default_glyph = properties.wgDefault;
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    face->ascent = metrics.tmAscent;
    face->height = metrics.tmHeight;
    return face;
  }
};

}  // namespace

int GlyphRuns::Width(std::string_view text) {
  int width = 0;
  for (const Run& run : Shaper{dc_}.Shape(text)) width += run.width;
  return width;
}

void GlyphRuns::Draw(std::string_view text, const RECT& cell, UINT format) {
  Shaper shaper{dc_};
  const std::vector<Run> runs = shaper.Shape(text);
  FontChain& chain = shaper.ChainOfCurrentFont();
  const Face& base = shaper.FaceAt(chain, 0);
  const bool at_bottom = (format & DT_BOTTOM) && (format & DT_SINGLELINE);
  // Every face sits on the selected font's baseline.
  const int baseline = (at_bottom ? cell.bottom - base.height : cell.top) + base.ascent;
  const UINT previous_align = SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  int x = cell.left;
  for (const Run& run : runs) {
    SelectedObject selected(dc_, run.face->font.get());
    ScriptTextOut(dc_, run.face->cache.get(), x, baseline - run.face->ascent, ETO_CLIPPED, &cell, &run.analysis,
                  nullptr, 0, run.glyphs.data(), static_cast<int>(run.glyphs.size()), run.advances.data(), nullptr,
                  run.offsets.data());
    x += run.width;
  }
  SetTextAlign(dc_, previous_align);
  if (chain.underline) {
    const int top = baseline + chain.underline_offset;
    RECT line{cell.left, std::max(top, static_cast<int>(cell.top)), std::min(x, static_cast<int>(cell.right)),
              std::min(top + chain.underline_size, static_cast<int>(cell.bottom))};
    const UniqueBrush ink(CreateSolidBrush(GetTextColor(dc_)));
    if (ink && line.left < line.right && line.top < line.bottom) FillRect(dc_, &line, ink.get());
  }
}

}  // namespace stw
