#pragma once

#include <string>
#include <string_view>
#include <vector>

/// What a web view shows of a page: its title, and its headings, paragraphs and links in the order of the page.
/// Scripts, styles and pictures are left out.
struct WebPage {
    struct Line {
        enum class eKind { Heading, Paragraph, Link };

        eKind kind = eKind::Paragraph;
        std::string text;
        std::string href; ///< Of a link, as the page wrote it.
    };

    /// Reads HTML as a browser would, so a page with faults gives what can be read of it.
    static WebPage Parse(std::string_view html);

    std::string title;
    std::vector<Line> lines;
};

/// The address that `href` leads to from the page at `base`: absolute, from the host, or beside the page.
std::string ResolveUrl(std::string_view base, std::string_view href);

/// The scheme of an address, in lower case; empty if it has none.
std::string GetUrlScheme(std::string_view url);
