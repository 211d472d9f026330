// An article import file as a user picks it: read into lines, checked and
// split by both editions' readers, then loaded into the work database.
#include "common.h"
#include "masters/imports/import_rules.h"

using namespace masters::imports;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Scratch& s = fuzzing::scratch();
    const QByteArray bytes = fuzzing::bytesOf(data, size);
    const QStringList lines = importFileLines(bytes);
    (void)fileRefusal(lines, "article.csv");
    (void)contentSignature(bytes);
    for (LabelRule rule : {LabelRule::Check, LabelRule::Cut}) {
        const VkFile vk = readVkFile(lines, rule);
        if (vk.refusal) (void)vk.refusal->message();
        for (const VkRow& r : vk.rows) (void)coherenceProblems(r, r.type.size() % 2 == 0);
    }
    (void)readGvFile(lines);
    static db::DatabasePtr work = [&] {
        QDir().mkpath(s.data);
        return openWorkDatabase(s.data);
    }();
    // The load keeps its own choice of rule per edition; the first byte picks
    // the edition so that both loads see every file.
    const ImportProfile& profile = (size && (data[0] & 1)) ? beverageImport() : multiDepotImport();
    fuzzing::reported([&] {
        loadImportFile(*work, profile, bytes, (size && (data[0] & 2)) ? LabelRule::Cut : LabelRule::Check, "article.csv");
        (void)readVkRows(*work);
        (void)readGvRows(*work);
        (void)integratedOn(*work, bytes);
    });
    return 0;
}
