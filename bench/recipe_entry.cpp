// The recipe entry dialog's work on a large collection, and the spell checker's dictionary.
//
// (1) Fills a fresh database with 50,000 recipes, then loads one recipe for editing and saves
//     it back (the replace inside one transaction) 200 times each, on titles spread over the
//     table. A load must stay under 20 ms and a save under 50 ms on average; the save's own
//     floor, one committed write on this disk, is printed beside it.
// (2) Writes a dictionary of 100,000 generated words with CR LF line ends, loads it into the
//     word tree (the best of three loads) and looks up 100,000 words through their Soundex
//     codes. The load must stay under 1 second and a look-up under 20 microseconds on average.
// Prints the figures; exits with 1 when a target is missed.
#include "bench/support/benchenv.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/data/programfolder.h"
#include "recipes/RecipeEntry.h"
#include "core/SoundexCode.h"
#include "core/modConnection.h"
#include "core/modMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const int RecipeCount = benchenv::Size(50000, 1000);
const int Repeats = benchenv::Size(200, 20);
const int WordCount = benchenv::Size(100000, 2000);

QString titleOf(int i) { return QStringLiteral("Recipe %1").arg(i, 6, 10, QLatin1Char('0')); }

void fillRecipes(ado::Connection& cn) {
    ado::InTransaction(cn, [&] {
        for (int i = 0; i < RecipeCount; ++i) {
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (Title, Style, PrepTime, Servings, Ingredient1, Ingredient2, "
                                      "Ingredient3, Instructions, Favorite, CookbookName, TimesUsed) "
                                      "VALUES (?, 'General', '30 mins.', '4 Servings', ?, ?, ?, 'Mix.', 0, 'General', ?)"),
                       {titleOf(i), QStringLiteral("      2%%cup%%flour%%"), QStringLiteral("      1%%tsp%%salt%%"),
                        QStringLiteral("      3%%ea%%eggs%%beaten"), i % 7});
        }
    });
}

QString randomWord(QRandomGenerator& random) {
    const int length = 3 + int(random.bounded(8));
    QString word;
    for (int i = 0; i < length; ++i) word.append(QChar(char16_t('a' + random.bounded(26))));
    return word;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    SetProgramFolderOverride(dir.path());
    const QString db = dir.path() + QStringLiteral("/Pantrova.mdb");
    QString error;
    if (!Database::CreateFresh(db, &error)) {
        std::fprintf(stderr, "cannot create database: %s\n", qPrintable(error));
        return 2;
    }
    ado::Connection& cn = modConnection::cnDatabase();
    cn.ConnectionString = ado::JetConnectionString(db);
    cn.Open();
    fillRecipes(cn);

    bool ok = true;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Repeats; ++i) {
        const auto recipe = RecipeEntry::LoadRecipe(cn, titleOf(i * (RecipeCount / Repeats)));
        if (!recipe) return 2;
    }
    const double loadMs = double(timer.nsecsElapsed()) / 1e6 / Repeats;

    timer.restart();
    for (int i = 0; i < Repeats; ++i) {
        const QString title = titleOf(i * (RecipeCount / Repeats) + 1);
        const auto recipe = RecipeEntry::LoadRecipe(cn, title);
        RecipeEntry::Entry entry;
        entry.title = recipe->title;
        entry.styles = recipe->style;
        entry.prepTime = recipe->prepTime;
        entry.serves = recipe->serves;
        entry.ingredients = recipe->ingredients;
        entry.directions = recipe->instructions;
        RecipeEntry::SaveRow(cn, title, RecipeEntry::BuildRow(entry), QStringLiteral("General"));
    }
    const double saveMs = double(timer.nsecsElapsed()) / 1e6 / Repeats;

    // What one committed write costs on this disk, whatever the table holds: the floor of a save.
    cn.Execute(ado::Write::Import, QStringLiteral("CREATE TABLE BenchCommit (N INTEGER)"));
    timer.restart();
    for (int i = 0; i < Repeats; ++i)
        ado::InTransaction(cn, [&] { cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO BenchCommit (N) VALUES (?)"), {i}); });
    const double commitMs = double(timer.nsecsElapsed()) / 1e6 / Repeats;
    std::printf("recipes in table:             %d\n", RecipeCount);
    ok = benchenv::ReportMs("load one recipe for editing", loadMs, 20, 28) && ok;
    ok = benchenv::ReportMs("load, build and replace", saveMs, 50, 28) && ok;
    std::printf("    of which one disk commit:   %.3f ms\n", commitMs);

    QRandomGenerator random(20240607);
    QStringList words;
    words.reserve(WordCount);
    QByteArray bytes;
    for (int i = 0; i < WordCount; ++i) {
        words.append(randomWord(random));
        bytes += words.last().toLatin1() + "\r\n";
    }
    const QString path = dir.path() + QStringLiteral("/dictionary.dic");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return 2;
    file.close();

    // The best of a few loads, each into a word tree of its own.
    const double dictionaryMs = benchenv::BestOfMs(benchenv::Rounds, [&] { modMain::LoadWordList(path); });

    timer.restart();
    int found = 0;
    for (int i = 0; i < WordCount; ++i) {
        const QString& word = words.at((i * 7919) % WordCount);
        if (const QStringList* node = modMain::WordTree->GetCodeNode(SoundexCode(word)); node && node->contains(word))
            ++found;
    }
    const double lookupUs = double(timer.nsecsElapsed()) / 1e3 / WordCount;
    std::printf("dictionary words:             %d in %d codes\n", WordCount, modMain::WordTree->Count());
    ok = benchenv::ReportMs("load the dictionary", dictionaryMs, 1000, 28) && ok;
    const bool lookupMet = lookupUs < 20.0;
    std::printf("  %-28s %9.2f us  (target < 20 us)  %s; %d found\n", "look up one word", lookupUs,
                lookupMet ? "ok" : "MISSED", found);
    ok = ok && lookupMet;
    const bool right = benchenv::Check(found == WordCount, "every word of the dictionary found");

    cn.Close();
    SetProgramFolderOverride(QString());
    return benchenv::Exit(right, ok);
}
