#pragma once
// clsComments: the record class of table Comments, free texts attached to groups of meal items.
#include "core/RecordClass.h"

#include <QString>

class clsComments : public RecordClass {
public:
    clsComments();
    ~clsComments() override;

    QString Comment() const;
    void setComment(const QString& value) { m_comment = value; }

    // Inserts the staged comment and gives its new ID; 0 after a failure (reported under
    // "Comment.AddComment").
    qint64 AddComment();
    // The same insert with the failure left to the caller (for callers with a transaction).
    static qint64 Insert(const QString& comment);

private:
    QString m_comment;
};
