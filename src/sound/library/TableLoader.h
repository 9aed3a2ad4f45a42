#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Files.h"
#include "base/Routine.h"
#include "engine/scene/Ref.h"
#include "sound/AudioDefine.h"
#include "sound/library/AudioXmlLoad.h"

class Component;

namespace Vexa {

class AudioLibrary;
class BinaryTableReader;
struct LabelColumns;

/// Fills the library from settings tables in their three forms. A table that is damaged logs an error and fails; the
/// labels before the damage stay loaded.
class TableLoader : public Shared {
public:
    using Status = AudioDefine::LOAD_STATUS;

    /// Loads that take several frames run as routines of `host`, which owns the library.
    TableLoader(AudioLibrary& library, Ref<Component> host) : m_library(library), m_host(host) {}

    bool LoadBinary(ByteView table, int load_id);

    bool LoadMasterXml(std::string_view xml, std::string_view xsd);
    bool LoadCategoryXml(std::string_view xml, std::string_view xsd);
    bool LoadLabelXml(int load_id, std::string_view xml, std::string_view xsd);
    Status GetXmlStatus() const { return m_xml_status; }

    bool LoadJson(std::string table, int load_id);
    Status GetJsonStatus() const { return m_json_status; }

    bool Load3DSettings(std::string_view json);

private:
    void LoadLabelBinary(BinaryTableReader& reader, int load_id);
    LabelColumns GetLabelToUpdate(std::string_view name) const;

    /// Begins an XML load, and gives the elements of that name; none for a bad document.
    std::vector<XmlElement> BeginXml(std::string_view xml, std::string_view xsd, std::string_view record);
    void EndXml(bool is_sound);
    Routine ReadLabelXml(std::vector<XmlElement> records, int load_id);
    bool ReadLabel(const XmlElement& record, const std::string& name, int load_id);

    Routine ReadJson(std::string table, int load_id);

    AudioLibrary& m_library;
    Ref<Component> m_host;
    Status m_xml_status = Status::STANDBY;
    Status m_json_status = Status::STANDBY;
};

} // namespace Vexa
