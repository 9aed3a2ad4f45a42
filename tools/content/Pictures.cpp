/*
 * Draws SVG sources into PNG files, either one picture for a file or many symbols packed onto one
 * atlas page. Theme variables are filled in before anything is drawn, and the filled text is what
 * goes to the build's cache, so a changed theme value gives a different key wherever it is used.
 * For an atlas, ReadSymbols makes a standalone SVG of each symbol, Pack sorts and places them, and
 * both the page and its JSON are then made from those positions. Bad input is thrown as a
 * SourceError that carries its place in the source.
 */
#include "content/Pictures.h"

#include <librsvg/rsvg.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/Format.h"
#include "base/Text.h"
#include "content/Variables.h"

namespace {

constexpr int MAX_SIDE = 4096;

/// Each sprite's edge is repeated this far outwards, so that filtering reaches no neighbour.
constexpr int MARGIN = 2;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Brush = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
using Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// One sprite of an atlas. Pack sets x and y, which point at the sprite itself, inside its margin.
struct Symbol {
    std::string name;
    std::string svg;
    SourcePlace place;
    int width = 0;
    int height = 0;
    Json border;
    int x = 0;
    int y = 0; ///< From the top.
};

// Every surface is made here, so the limit holds for single pictures, symbols and whole atlas
// pages alike.
Surface MakeSurface(int width, int height, const SourcePlace& place) {
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) {
        throw SourceError(place, Format("a picture of {0} x {1} is empty or larger than {2}", width, height, MAX_SIDE));
    }
    return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy};
}

Surface Draw(const std::string& svg, const SourcePlace& place) {
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> picture(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr), &g_object_unref);
    RsvgRectangle area{};
    if (!picture || !rsvg_handle_get_intrinsic_size_in_pixels(picture.get(), &area.width, &area.height)) {
        throw SourceError(place, "expected an SVG with a width and a height");
    }

    // Rounded up so that no part is cut off: a width of 10.2 gets 11 pixels, while `area` keeps
    // 10.2 for the drawing.
    Surface surface = MakeSurface(int(std::ceil(area.width)), int(std::ceil(area.height)), place);
    const Brush brush(cairo_create(surface.get()), &cairo_destroy);
    if (!rsvg_handle_render_document(picture.get(), brush.get(), &area, nullptr))
        throw SourceError(place, "cannot be drawn");
    return surface;
}

Bytes EncodePng(const Surface& surface) {
    Bytes png;
    // Cairo hands over the PNG in pieces and takes a plain C callback, so the lambda captures
    // nothing and gets `png` through the pointer.
    const auto append = [](void* to, const unsigned char* data, unsigned size) {
        static_cast<Bytes*>(to)->append(reinterpret_cast<const char*>(data), size);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_write_to_png_stream(surface.get(), append, &png);
    return png;
}

Document ParseXml(const std::string& text, const std::string& file) {
    // The flags forbid network access and keep libxml2 from printing; the error can still be
    // fetched below.
    Document document(xmlReadMemory(text.data(), int(text.size()), nullptr, nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                      &xmlFreeDoc);
    if (document) return document;
    const xmlError* error = xmlGetLastError();
    throw SourceError({file, error ? error->line : 1}, Trim(error ? error->message : "is empty"));
}

std::string_view ToText(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

// A missing attribute and an empty one both give "". xmlGetProp returns a copy that the caller
// must free.
std::string GetAttribute(xmlNode* node, const char* name) {
    const std::unique_ptr<xmlChar, xmlFreeFunc> value(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)),
                                                      xmlFree);
    return std::string(ToText(value.get()));
}

// Namespaces declared on an ancestor are not written out, which is why ReadSymbol declares them
// again on its own root.
std::string WriteXml(xmlNode* node) {
    const std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), &xmlBufferFree);
    xmlNodeDump(buffer.get(), node->doc, node, 0, 0);
    return std::string(ToText(xmlBufferContent(buffer.get())));
}

/// One for each word of its data-for, each as an SVG of its own.
void ReadSymbol(xmlNode* node, const std::string& shared, const SourcePlace& place, const Variables& theme,
                std::vector<Symbol>& symbols) {
    // A missing or unreadable size becomes 0 and is refused by the check below.
    Symbol symbol{.place = place,
                  .width = ParseInt(GetAttribute(node, "width")).value_or(0),
                  .height = ParseInt(GetAttribute(node, "height")).value_or(0)};
    if (GetAttribute(node, "id").empty() || symbol.width < 1 || symbol.height < 1)
        throw SourceError(place, "a symbol needs an id, a width and a height");

    // "4 4 8 8" is read as the JSON array [4,4,8,8]; without the attribute all four are 0.
    const std::string border = GetAttribute(node, "data-border");
    symbol.border =
        Json::Parse("[" + (border.empty() ? "0,0,0,0" : ReplaceAll(border, " ", ",")) + "]").value_or(nullptr);
    if (symbol.border.Items().size() != 4) throw SourceError(place, "a border is four numbers");

    std::string body;
    for (xmlNode* child = node->children; child; child = child->next) body += WriteXml(child);
    const std::string view_box = GetAttribute(node, "viewBox");

    // With the id "arrow-${each}", a data-for of "up down" gives the symbols "arrow-up" and
    // "arrow-down".
    for (const std::string& word : Split(GetAttribute(node, "data-for"), " ")) {
        symbol.name = ReplaceAll(GetAttribute(node, "id"), "${each}", word);
        // The size in whole pixels makes Draw's surface exactly as large as the room that Pack
        // reserves. The word goes into the body before FillText runs; `shared` is already filled
        // and gets no word.
        symbol.svg = Format(
            R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{0}" height="{1}" viewBox="{2}">{3}{4}</svg>)",
            symbol.width, symbol.height,
            view_box.empty() ? Format("0 0 {0} {1}", symbol.width, symbol.height) : view_box, shared,
            theme.FillText(ReplaceAll(body, "${each}", word), place, true));
        // Names are the keys of the atlas's sprites. Two words with an id that lacks "${each}"
        // fail here as well.
        if (std::ranges::count(symbols, symbol.name, &Symbol::name) > 0)
            throw SourceError(place, "two symbols are named " + symbol.name);
        symbols.push_back(symbol);
    }
}

std::vector<Symbol> ReadSymbols(const std::filesystem::path& file, const Variables& theme) {
    const Document document = ParseXml(ReadSourceFile(file), file);
    xmlNode* first = xmlFirstElementChild(xmlDocGetRootElement(document.get()));

    // Gathered in a pass of its own, so that definitions also reach symbols that stand above them
    // in the file.
    std::string shared;
    for (xmlNode* node = first; node; node = xmlNextElementSibling(node)) {
        if (ToText(node->name) == "defs" || ToText(node->name) == "style")
            shared += theme.FillText(WriteXml(node), {file, node->line}, true);
    }
    std::vector<Symbol> symbols;
    for (xmlNode* node = first; node; node = xmlNextElementSibling(node)) {
        if (ToText(node->name) == "symbol") ReadSymbol(node, shared, {file, node->line}, theme, symbols);
    }
    return symbols;
}

/// Lays the symbols out in shelves, the tallest first, and gives the width and height of it all.
std::pair<int, int> Pack(std::vector<Symbol>& symbols) {
    // Stable, so symbols of equal height keep the order of the file.
    std::ranges::stable_sort(symbols, std::greater(), &Symbol::height);
    double area = 0;
    int width = 0;
    for (const Symbol& symbol : symbols) {
        area += double(symbol.width + 2 * MARGIN) * (symbol.height + 2 * MARGIN);
        width = std::max(width, symbol.width + 2 * MARGIN);
    }
    // A little wider than a square of the same area, and never narrower than the widest symbol.
    // Four symbols of 28 x 28 take 32 x 32 each with margins: the area is 4096, its root 64, the
    // width 76. Two fit on a shelf, so the page is 76 x 64.
    width = std::max(width, int(std::sqrt(area) * 1.2));

    int x = 0;
    int shelf_top = 0;
    int height = 0;
    for (Symbol& symbol : symbols) {
        // The first symbol on a shelf is its tallest, so the height reached so far is where the
        // next shelf can start.
        if (x + symbol.width + 2 * MARGIN > width) {
            x = 0;
            shelf_top = height;
        }
        symbol.x = x + MARGIN;
        symbol.y = shelf_top + MARGIN;
        x += symbol.width + 2 * MARGIN;
        height = std::max(height, shelf_top + symbol.height + 2 * MARGIN);
    }
    // Without symbols this is 0 x 0, which MakeSurface refuses.
    return {width, height};
}

Bytes DrawPage(const std::vector<Symbol>& symbols, const Surface& page) {
    const Brush brush(cairo_create(page.get()), &cairo_destroy);
    for (const Symbol& symbol : symbols) {
        // The brush holds its own reference to the drawn surface, so the temporary may go at the
        // end of this line.
        cairo_set_source_surface(brush.get(), Draw(symbol.svg, symbol.place).get(), symbol.x, symbol.y);
        // Must follow the call above, which sets a new source. Padding gives the pixels around the
        // sprite the colour of its nearest edge; without it the margin would stay transparent.
        cairo_pattern_set_extend(cairo_get_source(brush.get()), CAIRO_EXTEND_PAD);
        cairo_rectangle(brush.get(), symbol.x - MARGIN, symbol.y - MARGIN, symbol.width + 2 * MARGIN,
                        symbol.height + 2 * MARGIN);
        cairo_fill(brush.get());
    }
    return EncodePng(page);
}

} // namespace

Bytes RenderSvg(Build& build, const std::string& svg, const SourcePlace& place) {
    const std::string filled = Variables(build.GetTheme()).FillText(svg, place, true);
    // Parsing and drawing, with their errors, happen only when the cache runs this function.
    return build.Cached(filled, [&] {
        // The renderer has no line numbers for its errors, and the parser has.
        ParseXml(filled, place.file);
        return EncodePng(Draw(filled, place));
    });
}

void CompilePicture(Build& build, const std::filesystem::path& file, const std::string& path, AssetSet& assets) {
    assets.AddFile(path + ".png", RenderSvg(build, ReadSourceFile(file), {file}));
}

void CompileAtlas(Build& build, const std::filesystem::path& file, const std::string& path, AssetSet& assets) {
    std::vector<Symbol> symbols = ReadSymbols(file, Variables(build.GetTheme()));
    const auto [width, height] = Pack(symbols);

    // The SVG texts hold the sizes that Pack works from, so they stand for the layout as well as
    // the drawing. Borders are left out, as they only reach the JSON.
    std::string inputs;
    std::vector<std::string> names;
    Json sprites = Json::MakeObject();
    for (const Symbol& symbol : symbols) {
        inputs += symbol.svg;
        names.push_back(symbol.name);
        // Rects count y from the bottom, symbols from the top: on a page 64 high, a sprite of
        // height 28 at y 34 gets 64 - 34 - 28 = 2.
        const Json rect = Json::MakeArray({symbol.x, height - symbol.y - symbol.height, symbol.width, symbol.height});
        sprites.Set(symbol.name, Json::MakeObject({{"rect", rect}, {"border", symbol.border}}));
    }

    const std::string page = path + ".page";
    assets.AddFile(page + ".png",
                   build.Cached(inputs, [&] { return DrawPage(symbols, MakeSurface(width, height, {file})); }));
    const Json atlas = Json::MakeObject(
        {{"type", "SpriteAtlas"}, {"texture", Json::MakeObject({{"$asset", page}})}, {"sprites", sprites}});
    assets.AddFile(path + ".asset", atlas.Dump(), names);
}
