#pragma once
// The import library's record class over Recipie: tells whether a title exists and appends
// one row per imported recipe. It finds the database through the InstallDir setting and keeps
// one connection for its whole life; bulk work runs in batches (transactions) that the reader
// opens and commits.
#include "platform/data/ado.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class clsRecipeData {
public:
    clsRecipeData();
    ~clsRecipeData();
    clsRecipeData(const clsRecipeData&) = delete;
    clsRecipeData& operator=(const clsRecipeData&) = delete;

    // Staged values for WriteNew; the reads give the fields of the recordset's current row.
    void setRecipeTitle(const QString& value) { m_title = value.trimmed(); }
    QString RecipeTitle() const;
    void setRecipeCourse(const QString& value) { m_course = value; }
    QString RecipeCourse() const;
    void setRecipeStyle(const QString& value) { m_style = value; }
    QString RecipeStyle() const;
    void setRecipePrepTime(const QString& value) { m_prepTime = value; }
    QString RecipePrepTime() const;
    void setRecipeServings(const QString& value) { m_servings = value; }
    QString RecipeServings() const;
    void setRecipeInstruction(const QString& value) { m_instructions = value; }
    QString RecipeInstruction() const;
    void setRecipeCookbook(const QString& value) { m_cookbook = value; }
    QString RecipeCookbook() const;
    void setRecipeFavorite(bool value) { m_favorite = value; }
    bool RecipeFavorite() const;
    // Appends one ingredient text (quantity %% unit %% item).
    void setRecipeIngredient(const QString& value) { m_ingredients << value; }

    void MoveFirst();
    void MoveNext();
    void MoveLast();
    // Opens the database (once per instance) and a recordset on the command.
    void OpenDB(const QString& commandString, int cursorType, int lockType);
    void CloseDB();
    bool dbBOF() const;
    bool dbEOF() const;
    long RecordCount() const;

    bool RecipeExists(const QString& recipeName);
    // Appends the staged row; false (silently) when it could not be stored.
    bool WriteNew();
    // Why writes stopped for good (a full disk, a file that cannot be written): every later row
    // would fail the same way. "" while rows can still be written.
    QString WritesStopped() const { return m_writesStopped; }

    // Raised once per WriteNew, before the row is stored.
    std::function<void()> NewStyleAdded;

    // Opens the connection on the database of the InstallDir folder. The first failure shows
    // one report; later calls answer false without another box, and no file is ever created.
    bool OpenConnection();
    bool ConnectionFailed() const { return m_connectionFailed; }

    // Gives the cookbook a CookBook row (Specialty "None") when it has none.
    bool EnsureCookbook(const QString& name);

    // Batches: rows written between BeginBatch and CommitBatch are stored together or not at all.
    void BeginBatch();
    bool InBatch() const { return m_inBatch; }
    int BatchSize() const { return m_batchTitles.size(); }
    qint64 BatchAge() const { return m_batchTimer.elapsed(); }
    // Commits; on failure rolls the batch back and gives the titles it held in failed.
    bool CommitBatch(QStringList* failed = nullptr);

    // The database the connection opens: InstallDir + "/Pantrova.mdb", empty without InstallDir.
    static QString DatabasePath();
    // The cookbooks of the database, by name; empty (silently) when it cannot be read.
    static QStringList CookbookNames();

private:
    ado::Recordset& rs() const;
    // Turns the connection's triggers back on when the batch left the search index to its commit.
    void endIndexUpkeep();
    // After a failed write: notes in m_writesStopped a failure that no later write can escape.
    void noteWriteFailure(const std::exception& e);

    std::unique_ptr<ado::Connection> m_cn;
    std::unique_ptr<ado::Recordset> m_rs;
    bool m_connectionFailed = false;
    QString m_writesStopped;
    bool m_inBatch = false;
    QStringList m_batchTitles;
    QElapsedTimer m_batchTimer;
    // The batch adds its rows to the search index at its commit: those with an ID above this.
    bool m_indexAtCommit = false;
    qint64 m_batchAfterId = 0;

    // The spellings the batch's cookbook and categories are stored under (ado::StoredSpelling).
    QHash<QString, QString> m_cookbookSpellings, m_categorySpellings;

    QString m_title, m_course, m_style, m_prepTime, m_servings, m_instructions, m_cookbook;
    bool m_favorite = false;
    QStringList m_ingredients;
};
