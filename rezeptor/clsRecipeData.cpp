#include "clsRecipeData.h"
#include "platform/data/namecolumns.h"
#include "platform/data/storageerror.h"
#include "platform/data/namelists.h"

#include "browse/modSearchIndexUpkeep.h"
#include "platform/data/errorreport.h"
#include "platform/data/suitefolder.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vberror.h"

#include <QFileInfo>

namespace {
const QString kOpenLabel = QStringLiteral("rezeptor [RecipeData.OpenDB]");

QString insertSql() {
    QString fields = QStringLiteral("Title, Course, Style, PrepTime, Servings");
    QString marks = QStringLiteral("?, ?, ?, ?, ?");
    for (int n = 1; n <= 18; ++n) {
        fields += QStringLiteral(", Ingredient") + QString::number(n);
        marks += QStringLiteral(", ?");
    }
    fields += QStringLiteral(", Instructions, CookbookName, Favorite, TimesUsed, ImageFile");
    marks += QStringLiteral(", ?, ?, ?, 0, ''");
    return QStringLiteral("INSERT INTO Recipie (") + fields + QStringLiteral(") VALUES (") + marks + QStringLiteral(")");
}
}  // namespace

clsRecipeData::clsRecipeData() = default;

clsRecipeData::~clsRecipeData() {
    m_rs.reset();
    if (m_cn && m_cn->isOpen()) {
        try {
            // A batch still open when the writer goes was never confirmed: it is not kept.
            if (m_cn->inTransaction()) m_cn->RollbackTrans();
            endIndexUpkeep();
            m_cn->Close();
        } catch (...) {
            // Closing is best effort: the rows already committed stand either way.
        }
    }
}

QString clsRecipeData::DatabasePath() {
    const QString folder = SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("InstallDir")).value_or(QString());
    if (folder.trimmed().isEmpty()) return QString();
    QString path = folder;
    while (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))) path.chop(1);
    return path + QStringLiteral("/Pantrova.mdb");
}

bool clsRecipeData::OpenConnection() {
    if (m_cn && m_cn->isOpen()) return true;
    if (m_connectionFailed) return false;
    const QString path = DatabasePath();
    try {
        if (path.isEmpty())
            throw VbError(VbError::FileNotFound, SuiteFolderUnknownText());
        if (!QFileInfo(path).isFile())
            throw VbError(VbError::FileNotFound, QStringLiteral("The Pantrova database %1 was not found").arg(path));
        auto cn = std::make_unique<ado::Connection>();
        cn->Open(ado::JetConnectionString(path));
        m_cn = std::move(cn);
        return true;
    } catch (const std::exception& e) {
        m_connectionFailed = true;
        ErrorReport::ShowNoTopic(errorDescription(e), kOpenLabel);
        return false;
    }
}

ado::Recordset& clsRecipeData::rs() const {
    if (!m_rs) throw VbError(VbError::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    return *m_rs;
}

QString clsRecipeData::RecipeTitle() const { return rs().Text(QStringLiteral("Title")); }
QString clsRecipeData::RecipeCourse() const { return rs().Text(QStringLiteral("Course")); }
QString clsRecipeData::RecipeStyle() const { return rs().Text(QStringLiteral("Style")); }
QString clsRecipeData::RecipePrepTime() const { return rs().Text(QStringLiteral("PrepTime")); }
QString clsRecipeData::RecipeServings() const { return rs().Text(QStringLiteral("Servings")); }
QString clsRecipeData::RecipeInstruction() const { return rs().Text(QStringLiteral("Instructions")); }
QString clsRecipeData::RecipeCookbook() const { return rs().Text(QStringLiteral("CookbookName")); }
bool clsRecipeData::RecipeFavorite() const { return rs().Bool(QStringLiteral("Favorite")); }

void clsRecipeData::MoveFirst() { rs().MoveFirst(); }
void clsRecipeData::MoveNext() { rs().MoveNext(); }
void clsRecipeData::MoveLast() { rs().MoveLast(); }
bool clsRecipeData::dbBOF() const { return rs().isBOF(); }
bool clsRecipeData::dbEOF() const { return rs().isEOF(); }

long clsRecipeData::RecordCount() const {
    try {
        return rs().RecordCount();
    } catch (const std::exception&) {
        // A count that cannot be read is no rows, as callers expect.
        return 0;
    }
}

void clsRecipeData::OpenDB(const QString& commandString, int cursorType, int lockType) {
    m_rs.reset();
    if (!OpenConnection()) return;
    try {
        auto recordset = std::make_unique<ado::Recordset>();
        recordset->Open(commandString, *m_cn, cursorType, lockType);
        m_rs = std::move(recordset);
    } catch (const std::exception& e) {
        ErrorReport::ShowNoTopic(errorDescription(e), kOpenLabel);
    }
}

void clsRecipeData::CloseDB() {
    if (m_rs) m_rs->Close();
    m_rs.reset();
}

bool clsRecipeData::RecipeExists(const QString& recipeName) {
    if (!OpenConnection()) return false;
    try {
        return m_cn->Scalar(QStringLiteral("SELECT 1 FROM Recipie WHERE Title = ? LIMIT 1"), {ado::TrimmedName(recipeName)})
            .isValid();
    } catch (const std::exception& e) {
        ErrorReport::ShowNoHelp(errorDescription(e), QStringLiteral("rezeptor [RecipeData.RecipeExists]"));
        return false;
    }
}

bool clsRecipeData::WriteNew() {
    const QStringList ingredients = m_ingredients;
    m_ingredients.clear();
    if (NewStyleAdded) NewStyleAdded();
    if (!OpenConnection()) return false;
    // A batch writes with the file's triggers off (the search index takes its rows at the commit),
    // the name rule's among them: the names are given as the rule stores them.
    const QString title = ado::TrimmedName(m_title);
    if (title.isEmpty()) {
        noteWriteFailure(ado::BlankNameError());
        return false;
    }
    // The cookbook and the categories as they are stored, whatever letter case the file or
    // the user gave them in: the cookbook's recipes are found under its own spelling. The
    // categories as New Recipie stores the same list: each one trimmed, joined by ", ".
    QString cookbook, style;
    try {
        if (!m_inBatch) {
            m_cookbookSpellings.clear();
            m_categorySpellings.clear();
        }
        cookbook = ado::StoredSpelling(*m_cn, QStringLiteral("CookBook"), QStringLiteral("Name"), m_cookbook,
                                       &m_cookbookSpellings);
        style = ado::StoredSpellingList(*m_cn, QStringLiteral("RecipieCategory"), QStringLiteral("Name"), m_style,
                                        &m_categorySpellings);
    } catch (const std::exception& e) {
        noteWriteFailure(e);
        return false;
    }
    QVariantList values{title, m_course, style, m_prepTime, m_servings};
    int field = 0;
    for (int n = 0; n < ingredients.size() && n < 18; ++n) {
        // The n-th text goes to field n when it holds something; the others stay unset.
        values << (ingredients.at(n).trimmed().isEmpty() ? QVariant() : QVariant(ingredients.at(n)));
        ++field;
    }
    for (; field < 18; ++field) values << QVariant();
    values << m_instructions << cookbook << (m_favorite ? 1 : 0);
    try {
        // a recipe the import reads
        m_cn->Execute(ado::Write::Import, insertSql(), values);
    } catch (const std::exception& e) {
        // Reported by the caller as a recipe that could not be written.
        noteWriteFailure(e);
        return false;
    }
    if (m_inBatch) m_batchTitles << title;
    return true;
}

bool clsRecipeData::EnsureCookbook(const QString& given) {
    if (!OpenConnection()) return false;
    // Looked up and stored as the recipes name it (WriteNew): the batch's rows pass no trigger.
    const QString name = ado::TrimmedName(given);
    if (name.isEmpty()) return false;
    try {
        if (m_cn->Scalar(QStringLiteral("SELECT 1 FROM CookBook WHERE Name = ? LIMIT 1"), {name}).isValid()) return true;
        // recipes imported from a recipe file
        m_cn->Execute(ado::Write::Import, QStringLiteral("INSERT INTO CookBook (Name, Specialty) VALUES (?, 'None')"), {name});
        m_cookbookSpellings.clear();
        return true;
    } catch (const std::exception&) {
        // The recipes still name their cookbook; the caller sees the failure on the rows.
        return false;
    }
}

void clsRecipeData::BeginBatch() {
    if (m_inBatch || !OpenConnection()) return;
    try {
        m_cn->BeginTrans();
    } catch (const std::exception&) {
        // Another program holds the file: the rows are then stored one by one.
        return;
    }
    m_inBatch = true;
    m_batchTitles.clear();
    m_cookbookSpellings.clear();
    m_categorySpellings.clear();
    m_batchTimer.start();
    try {
        // The search index takes a batch's rows in one statement at its commit: row by row,
        // through its insert trigger, every statement makes the index write out what it holds as
        // a segment of its own, and the merges of those segments into a large index were most of
        // an import's time.
        if (SearchIndexUpkeep::OwnIndexOnly(*m_cn, QStringLiteral("RecipieSearchInsert"))) {
            m_batchAfterId = m_cn->Scalar(QStringLiteral("SELECT IFNULL(MAX(ID), 0) FROM Recipie")).toLongLong();
            SearchIndexUpkeep::EnableTriggers(*m_cn, false);
            m_indexAtCommit = true;
        }
    } catch (const std::exception&) {
        // The rows then reach the index one by one, through its trigger.
    }
}

void clsRecipeData::endIndexUpkeep() {
    if (!m_indexAtCommit) return;
    m_indexAtCommit = false;
    SearchIndexUpkeep::EnableTriggers(*m_cn, true);
}

bool clsRecipeData::CommitBatch(QStringList* failed) {
    if (!m_inBatch) return true;
    m_inBatch = false;
    const QStringList titles = m_batchTitles;
    m_batchTitles.clear();
    try {
        // The write lock is held since the batch began: every row above the highest ID then
        // is one of the batch's own.
        if (m_indexAtCommit)
            // recipes imported from a recipe file
            m_cn->Execute(ado::Write::Import, QStringLiteral("INSERT INTO RecipieSearch (rowid, Title, Ingredients) "
                                         "SELECT ID, Title, Ingredients FROM RecipieSearchText WHERE ID > ?"),
                          {m_batchAfterId});
        endIndexUpkeep();
        m_cn->CommitTrans();
        return true;
    } catch (const std::exception& e) {
        noteWriteFailure(e);
        endIndexUpkeep();
        try {
            if (m_cn->inTransaction()) m_cn->RollbackTrans();
        } catch (...) {
            // The batch is gone either way; its titles are listed as not written.
        }
        if (failed) *failed = titles;
        return false;
    }
}

void clsRecipeData::noteWriteFailure(const std::exception& e) {
    // A full disk, a failing disk or a file that may not be written fails every row after
    // this one too; anything else (a constraint, a row too large) belongs to this row alone.
    const ado::Connection::StorageFailure storage = m_cn->lastStorageFailure();
    const QString said = errorDescription(e);
    if (storage != ado::Connection::StorageFailure::None || said.contains(QLatin1String("database or disk is full")) ||
        said.contains(QLatin1String("disk I/O error")) || said.contains(QLatin1String("readonly database")))
        m_writesStopped = ado::WriteFailureReason(e, *m_cn);
}

QStringList clsRecipeData::CookbookNames() {
    QStringList names;
    const QString path = DatabasePath();
    if (path.isEmpty() || !QFileInfo(path).isFile()) return names;
    try {
        ado::Connection cn;
        cn.Open(ado::JetConnectionString(path));
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT DISTINCT Name FROM CookBook WHERE Name IS NOT NULL ORDER BY Name"), cn);
        while (!rs.isEOF()) {
            names << rs.TextOrEmpty(QStringLiteral("Name"));
            rs.MoveNext();
        }
    } catch (const std::exception&) {
        // The box then only takes a typed name; the import reports a database it cannot open.
    }
    return names;
}
