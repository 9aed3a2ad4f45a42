#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa {

/// An element of a settings table, with all below it.
struct XmlElement {
    /// The elements of that name at any depth, in the order of the document.
    std::vector<XmlElement> FindAll(std::string_view wanted) const;

    std::string name;
    std::optional<std::string> text; ///< Its first node, if that is a text.
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
};

namespace AudioXmlLoad {

/// The root, or nothing for a document that is malformed, declares a document type, or breaks the schema. A schema that
/// is empty or can't be read checks nothing. Nothing is fetched from outside the two texts.
std::optional<XmlElement> Load(std::string_view xml, std::string_view xsd = {});

// For whoever is debugging a table: these log its masters, and all of it.
void DebugParse(const XmlElement& root);
void OutputXml(const XmlElement& root);

} // namespace AudioXmlLoad
} // namespace Vexa
