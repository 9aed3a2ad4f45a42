/*
 * Reads a settings table with libxml2, checks it against an optional schema and copies it into
 * plain XmlElement values. Load blocks outside entities first, then parses, validates and
 * converts. The result owns its strings, so it stays valid after the libxml2 document is freed on
 * return.
 */
#include "sound/library/AudioXmlLoad.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <memory>

#include "base/Format.h"
#include "base/Log.h"

namespace Vexa {
namespace {

// The deleter is a plain function pointer, so each owner has to be given the matching libxml2 free
// function. It isn't called for null.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// While it lives, the parser can open no file or address, such as one that a schema includes.
class NoOutsideEntities {
public:
    // `m_usual` is initialized before this body runs, so it holds the earlier loader and not the
    // one set here. The loader is global to the process, so other users of libxml2 are affected
    // too while this object lives.
    NoOutsideEntities() {
        xmlSetExternalEntityLoader([](const char*, const char*, xmlParserCtxt*) -> xmlParserInput* { return nullptr; });
    }
    NoOutsideEntities(const NoOutsideEntities&) = delete;
    NoOutsideEntities& operator=(const NoOutsideEntities&) = delete;
    ~NoOutsideEntities() { xmlSetExternalEntityLoader(m_usual); }

private:
    xmlExternalEntityLoader m_usual = xmlGetExternalEntityLoader();
};

Owned<xmlDoc> Parse(std::string_view text) {
    // NOCDATA turns CDATA sections into text nodes, which Convert needs, as it takes text from no
    // other kind of node.
    constexpr int OPTIONS = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    Owned<xmlDoc> document(xmlReadMemory(text.data(), int(text.size()), nullptr, nullptr, OPTIONS), &xmlFreeDoc);
    // A document type is where entities are declared, so refusing it keeps custom entities out of
    // the tree.
    if (document && document->intSubset) document.reset();
    return document;
}

bool Validate(xmlDoc& document, std::string_view xsd) {
    const Owned<xmlDoc> source = Parse(xsd);
    if (!source) return true;

    // With `auto`, the lambda converts to the callback type whether libxml2 declares the error as
    // const or not.
    const xmlStructuredErrorFunc report = [](void*, auto* error) {
        Log::Warning(error->message ? error->message : "");
    };
    const Owned<xmlSchemaParserCtxt> parser(xmlSchemaNewDocParserCtxt(source.get()), &xmlSchemaFreeParserCtxt);
    xmlSchemaSetParserStructuredErrors(parser.get(), report, nullptr);
    const Owned<xmlSchema> schema(xmlSchemaParse(parser.get()), &xmlSchemaFree);
    if (!schema) return true;

    // Locals are destroyed in reverse order, so the validator goes before the schema it uses, and
    // the schema before its source document.
    const Owned<xmlSchemaValidCtxt> validator(xmlSchemaNewValidCtxt(schema.get()), &xmlSchemaFreeValidCtxt);
    xmlSchemaSetValidStructuredErrors(validator.get(), report, nullptr);
    // 0 means valid. Positive codes are schema errors and -1 is an internal failure; both refuse
    // the document.
    return xmlSchemaValidateDoc(validator.get(), &document) == 0;
}

std::string ToText(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

XmlElement Convert(const xmlNode& node) {
    XmlElement element{ToText(node.name)};
    // Blank text is skipped, so the indentation before a child element doesn't count as a value:
    // `<a>5</a>` has the text 5, while an element that starts with a line break and a child has
    // none.
    if (node.children && node.children->type == XML_TEXT_NODE && !xmlIsBlankNode(node.children)) {
        element.text = ToText(node.children->content);
    }
    for (const xmlAttr* attribute = node.properties; attribute; attribute = attribute->next) {
        // An attribute with an empty value may have no child node, and gives an empty string.
        element.attributes.emplace_back(ToText(attribute->name),
                                        ToText(attribute->children ? attribute->children->content : nullptr));
    }
    for (const xmlNode* child = node.children; child; child = child->next) {
        // Comments and processing instructions are dropped here.
        if (child->type == XML_ELEMENT_NODE) element.children.push_back(Convert(*child));
    }
    return element;
}

void LogNode(int depth, std::string_view type, std::string_view name, std::string_view value) {
    constexpr size_t SEPARATOR_LENGTH = 20;
    // The separator is a row of the depth's last digit, so depth 12 prints twenty 2s. The root
    // gets none.
    if (depth > 0) Log::Info(std::string(SEPARATOR_LENGTH, char('0' + depth % 10)));
    Log::Info(Format("NodeType; {0}\nLocalName; {1}\nName; {1}\nValue; {2}", type, name, value));
}

void LogTree(const XmlElement& element, int depth) {
    LogNode(depth, "Element", element.name, {});
    for (const auto& [name, value] : element.attributes) LogNode(depth + 1, "Attribute", name, value);
    if (element.text) LogNode(depth + 1, "Text", "#text", *element.text);
    for (const XmlElement& child : element.children) LogTree(child, depth + 1);
}

} // namespace

std::vector<XmlElement> XmlElement::FindAll(std::string_view wanted) const {
    std::vector<XmlElement> found;
    // Adding the element before its children keeps document order. The search goes on below a
    // match, so nested matches are found too, and each result is a copy with its whole subtree.
    if (name == wanted) found.push_back(*this);
    for (const XmlElement& child : children) std::ranges::move(child.FindAll(wanted), std::back_inserter(found));
    return found;
}

std::optional<XmlElement> AudioXmlLoad::Load(std::string_view xml, std::string_view xsd) {
    // Has to come before the first parse and outlive validation, since reading the schema can ask
    // for included files.
    const NoOutsideEntities sealed;
    const Owned<xmlDoc> document = Parse(xml);
    if (!document || !Validate(*document, xsd)) return std::nullopt;
    // A document that parsed without error has a root element, so the pointer isn't null.
    return Convert(*xmlDocGetRootElement(document.get()));
}

void AudioXmlLoad::DebugParse(const XmlElement& root) {
    constexpr int VALUE_DEPTH = 4;
    const std::vector<XmlElement> masters = root.FindAll("MasterSet");
    Log::Info(masters.empty() ? "not found" : Format("count:{0}", masters.size()));
    for (const XmlElement& master : masters) {
        for (const XmlElement& field : master.children) {
            Log::Info("dataNode: " + field.name);
            if (field.text) LogNode(VALUE_DEPTH, "Text", "#text", *field.text);
        }
    }
}

void AudioXmlLoad::OutputXml(const XmlElement& root) {
    LogTree(root, 0);
}

} // namespace Vexa
