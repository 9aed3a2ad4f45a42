/*
 * Turns HTML into a flat list of text lines and resolves the addresses found in it. Parse lets
 * libxml2 build a tree, and a builder walks it depth first, gathering words until a block element,
 * a link or the end of the page closes the line. Link targets are stored unresolved; the URL
 * functions at the end work on plain text and need no parsed page.
 */
#include "engine/device/WebPage.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <memory>

#include "base/Text.h"

namespace {

using eKind = WebPage::Line::eKind;

std::string_view NameOf(const xmlNode* node) {
    return reinterpret_cast<const char*>(node->name);
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

bool IsHeading(std::string_view name) {
    return IsOneOf(name, {"h1", "h2", "h3", "h4", "h5", "h6"});
}

/// Elements that begin a line of their own.
bool IsBlock(std::string_view name) {
    return IsHeading(name) ||
           IsOneOf(name, {"p", "div", "li", "ul", "ol", "section", "article", "header", "footer", "main", "nav",
                          "table", "tr", "blockquote", "pre", "br", "hr", "dd", "dt"});
}

/// Collects the lines of a page while it walks the tree.
class LineBuilder {
public:
    explicit LineBuilder(WebPage& page) : m_page(page) {}

    // Siblings are taken in the loop and children by recursion, so the words arrive in page order.
    // Elements that are neither skipped, links nor blocks, such as b, span or even body, pass
    // their words on to the line that is open.
    void Walk(const xmlNode* node) {
        for (; node; node = node->next) {
            if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
                AddWords(reinterpret_cast<const char*>(node->content));
                continue;
            }
            if (node->type != XML_ELEMENT_NODE) continue;

            const std::string_view name = NameOf(node);
            if (IsOneOf(name, {"script", "style", "head", "noscript", "template"})) {
                if (name == "head") ReadTitle(node->children);
                continue;
            }
            if (name == "a") {
                WalkLink(node);
                continue;
            }
            if (!IsBlock(name)) {
                Walk(node->children);
                continue;
            }

            EndLine();
            // The kind is put back after the children, so text that follows a nested block gets
            // the kind of the element around it. The EndLine above must run first, or the words
            // already gathered would get the new kind.
            const eKind outer = std::exchange(m_kind, IsHeading(name) ? eKind::Heading : eKind::Paragraph);
            Walk(node->children);
            EndLine();
            m_kind = outer;
        }
    }

    // Does nothing without words, so empty blocks, br and repeated calls leave no blank lines.
    void EndLine() {
        if (!m_words.empty()) m_page.lines.push_back({m_kind, std::exchange(m_words, {}), {}});
    }

private:
    void ReadTitle(const xmlNode* node) {
        for (; node; node = node->next) {
            if (node->type == XML_ELEMENT_NODE && NameOf(node) == "title") {
                // The string from xmlNodeGetContent belongs to the caller and has to be released
                // with xmlFree.
                const std::unique_ptr<xmlChar, decltype(xmlFree)> text(xmlNodeGetContent(node), xmlFree);
                m_page.title = Squeeze(reinterpret_cast<const char*>(text.get()));
            }
        }
    }

    /// A link is a line of its own, so that it can be touched.
    void WalkLink(const xmlNode* node) {
        const std::unique_ptr<xmlChar, decltype(xmlFree)> href(xmlGetProp(node, BAD_CAST "href"), xmlFree);
        EndLine();
        Walk(node->children);
        if (!m_words.empty() && href) {
            m_page.lines.push_back(
                {eKind::Link, std::exchange(m_words, {}), reinterpret_cast<const char*>(href.get())});
        }
        // Without an href the words are still here and become a plain line of the kind around
        // them; after a link was added there is nothing left to end.
        EndLine();
    }

    void AddWords(std::string_view text) {
        const std::string words = Squeeze(text);
        if (words.empty()) return;
        if (!m_words.empty()) m_words += ' ';
        m_words += words;
    }

    /// Runs of white space become one blank, as on a browser's page.
    static std::string Squeeze(std::string_view text) {
        std::string squeezed;
        bool blank = false;
        for (const char c : text) {
            const bool is_space = c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f';
            if (is_space) {
                // A blank is only noted here and written before the next character, so space at
                // either end vanishes: "  a   b " gives "a b".
                blank = !squeezed.empty();
                continue;
            }
            if (std::exchange(blank, false)) squeezed += ' ';
            squeezed += c;
        }
        return squeezed;
    }

    WebPage& m_page;
    eKind m_kind = eKind::Paragraph;
    std::string m_words;
};

} // namespace

WebPage WebPage::Parse(std::string_view html) {
    WebPage page;
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
        htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8", options), &xmlFreeDoc);
    if (!document) return page;

    LineBuilder builder(page);
    // A document without a root gives a null node, for which Walk does nothing.
    builder.Walk(xmlDocGetRootElement(document.get()));
    // Text that stands outside every block is still unfinished here and would be lost.
    builder.EndLine();
    return page;
}

std::string GetUrlScheme(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    const std::string_view scheme = url.substr(0, colon);
    // Rules out colons further on: in "page?at=1:2" the part before the colon holds "?" and "=",
    // so the address counts as relative.
    const bool is_scheme = std::ranges::all_of(scheme, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
               c == '.';
    });
    return is_scheme ? ToLower(scheme) : std::string();
}

std::string ResolveUrl(std::string_view base, std::string_view href) {
    if (!GetUrlScheme(href).empty()) return std::string(href);

    // The parts of the base: "scheme://host" and the path's folder.
    const size_t authority = base.find("://");
    const size_t path_start = authority == std::string_view::npos ? 0 : base.find('/', authority + 3);
    const std::string_view origin = path_start == std::string_view::npos ? base : base.substr(0, path_start);
    if (href.starts_with("//")) return std::string(base.substr(0, authority + 1)) + std::string(href);
    if (href.starts_with('/')) return std::string(origin) + std::string(href);

    std::string_view page = base.substr(0, base.find_first_of("?#"));
    if (href.starts_with('#') || href.starts_with('?') || href.empty()) return std::string(page) + std::string(href);
    const std::string_view folder = page.substr(0, page.rfind('/') + 1);
    std::string resolved = std::string(folder) + std::string(href);

    // "../" steps up, but never above the host.
    const size_t root = path_start == std::string_view::npos ? resolved.size() : path_start;
    for (size_t up; (up = resolved.find("/../", root)) != std::string::npos;) {
        const size_t parent = up == root ? root : resolved.rfind('/', up - 1);
        resolved.erase(parent, up + 3 - parent);
    }
    for (size_t here; (here = resolved.find("/./", root)) != std::string::npos;) resolved.erase(here, 2);
    return resolved;
}
