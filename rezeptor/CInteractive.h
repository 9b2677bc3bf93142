#pragma once
// The library's import class: imports one file without a dialog (ProcessFile) or shows the
// import dialog (ShowForm, ShowOptions).
#include "rezeptor_ids.h"

class CInteractive : public rezeptor::_CInteractive {
public:
    CInteractive();
    void Release() override;

    void setRecipeFilename(const QString& value) override { m_filename = value; }
    void setCookbookName(const QString& value) override { m_cookbook = value; }
    void setRecipeFileFormat(int value) override { m_format = value; }
    void setCookbookList(QObject*) override {}
    void ShowOptions() override;
    bool ProcessFile() override;
    QVariant ShowForm() override;
    QVariant Invoke(int dispid, const QVariantList& args) override;

    QString cookbookName() const { return m_cookbook; }

private:
    ~CInteractive() override;
    QString m_filename;
    QString m_cookbook;
    int m_format = 0;
};

// The members-less classes of the library.
class clsPVRecipes : public rezeptor::_clsPVRecipes {
public:
    clsPVRecipes();
    void Release() override;

private:
    ~clsPVRecipes() override;
};

class CShellExt : public rezeptor::_CShellExt {
public:
    CShellExt();
    void Release() override;

private:
    ~CShellExt() override;
};
