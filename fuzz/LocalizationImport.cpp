// Feeds arbitrary bytes to the text-table import, into an empty table and into one that already
// holds an entry, and checks what an import may leave behind: a failed import changes nothing;
// a successful one keeps every earlier cell; and every identifier has exactly one cell per
// language of the table. The reader is also checked to lose no more than the rows a stray or
// unclosed quote stands in: a well-formed row two line feeds after any content without a NUL is
// always read.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "Require.h"
#include "core/localization/LocalizationParser.h"
#include "core/localization/LocalizationTextTable.h"
#include "core/logging/DebugConsolePrefab.h"
#include "core/logging/Logger.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"

namespace {

using Havlora::ELanguage;
using Havlora::LocalizationTextTable;

void CheckGrid(const LocalizationTextTable& table) {
    const auto& ids = table.GetIndetifiers();
    const auto& languages = table.GetLanguages();
    Require(static_cast<std::size_t>(table.GetTrads().Count()) == ids.size() * languages.size());
    Require(std::set<std::string>(ids.begin(), ids.end()).size() == ids.size());
    Require(std::none_of(ids.begin(), ids.end(), [](const std::string& id) { return id.empty(); }));
    Require(std::set<ELanguage>(languages.begin(), languages.end()).size() == languages.size());
    Require(std::find(languages.begin(), languages.end(), ELanguage::NONE) == languages.end());
}

bool Same(const LocalizationTextTable& a, const LocalizationTextTable& b) {
    return a.TableName() == b.TableName() && a.GetLanguages() == b.GetLanguages() &&
           a.GetIndetifiers() == b.GetIndetifiers() &&
           std::equal(a.GetTrads().begin(), a.GetTrads().end(), b.GetTrads().begin(), b.GetTrads().end());
}

void ImportInto(LocalizationTextTable table, std::string_view content) {
    const LocalizationTextTable before = table;
    const bool loaded = table.LoadFromContent(content);
    CheckGrid(table);
    if (!loaded) {
        Require(Same(table, before));
        return;
    }
    Require(table.GetIndetifiers().size() > before.GetIndetifiers().size());
    for (const std::string& id : before.GetIndetifiers()) {
        for (ELanguage language : before.GetLanguages()) {
            Require(table.Get(id, language) == before.Get(id, language));
        }
    }
}

void CheckReaderResumes(std::string_view content) {
    if (content.find('\0') != std::string_view::npos) {
        return;
    }
    const Havlora::LocalizationParser parser(std::string(content) + "\n\nzz_probe,\"p\"\n");
    const auto& rows = parser.Rows();
    using Row = Havlora::LocalizationParser::Row;
    Require(rows.size() >= 3 && rows[rows.size() - 2] == Row{"zz_probe", "\"p\""} && rows.back() == Row{""});
}

struct Harness {
    Harness() {
        // The import logs through the console, so its log lines are built too.
        auto& console = Havlora::DebugConsolePrefab::Build(engine);
        console.GetComponent<Havlora::MobileDebugView>()->InjectBindings(logger);
        Require(filled.LoadFromContent("T,FRA,ENG\nhello,\"Bonjour\",\"Hello\""));
    }

    engine::Engine engine;
    std::shared_ptr<Havlora::Logger> logger = std::make_shared<Havlora::Logger>();
    LocalizationTextTable filled;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    ImportInto(LocalizationTextTable(), content);
    ImportInto(harness.filled, content);
    CheckReaderResumes(content);
    return 0;
}
