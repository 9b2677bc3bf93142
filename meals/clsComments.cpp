/*
 * Stores free texts in table Comments. AddComment inserts the staged text through Insert and turns
 * its exception into a reported 0, while Insert itself lets the exception out.
 */
#include "clsComments.h"

#include "core/modConnection.h"
#include "platform/data/errorreport.h"

using modConnection::cn;

clsComments::clsComments() : RecordClass(QStringLiteral("Comments")) {}
clsComments::~clsComments() = default;

QString clsComments::Comment() const { return FieldText(QStringLiteral("Comment")); }

qint64 clsComments::Insert(const QString& comment) {
    // a comment saved with a meal list
    cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO Comments ([Comment]) VALUES (?)"), {comment});
    // Asked right after the INSERT, before another insert on this connection can change the
    // answer.
    return cn().LastInsertId();
}

qint64 clsComments::AddComment() {
    return ErrorReport::Run(QStringLiteral("Comment.AddComment"), qint64(0), [&]() -> qint64 { return Insert(m_comment); });
}
