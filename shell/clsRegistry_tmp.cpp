/*
 * Supplies the shared settings object and typed accessors over the stored text. Window positions
 * and sizes are kept under keys built from m_form, which must hold the right prefix before those
 * accessors are called.
 */
#include "clsRegistry.h"
#include "modGlobals.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "platform/vb.h"
// Created at the first call and shared by all callers, so a change to its m_form is seen by every
// one of them.
clsRegistry& modGlobals::Registry() { static clsRegistry r; return r; }
namespace {
// The default is given as text so that it passes through the same conversion as a stored value.
QString read(const QString& name, const QString& def) {
    return SettingsStore::value(QStringLiteral("Settings"), name).value_or(def);
}
void write(const QString& name, const QString& v) { SettingsStore::setValue(QStringLiteral("Settings"), name, v); }
}
bool clsRegistry::AllowExplode() const { return vb::CBool(read("ALLOW_EXPLODE", "True")); }
int16_t clsRegistry::ExplodeRate() const { return vb::CInt(read("EXPLODE_RATE", "500")); }
bool clsRegistry::ComboAutoComplete() const { return vb::CBool(read("COMBO_COMPLETE", "True")); }
QString clsRegistry::HelpFile() const { return read("HELP_FILE", ProgramFolder() + "/Larderly.chm"); }
// With the prefix "frmX" the key is "frmX-Top". A result of 0 can mean either a stored zero or no
// stored value.
int32_t clsRegistry::FormTop() const { return vb::CLng(read(m_form + "-Top", "0")); }
void clsRegistry::FormTop(int32_t v) { write(m_form + "-Top", QString::number(v)); }
int32_t clsRegistry::FormHeight() const { return vb::CLng(read(m_form + "-Height", "0")); }
void clsRegistry::FormHeight(int32_t v) { write(m_form + "-Height", QString::number(v)); }
int32_t clsRegistry::FormWidth() const { return vb::CLng(read(m_form + "-Width", "0")); }
void clsRegistry::FormWidth(int32_t v) { write(m_form + "-Width", QString::number(v)); }
int32_t clsRegistry::FormLeft() const { return vb::CLng(read(m_form + "-Left", "0")); }
void clsRegistry::FormLeft(int32_t v) { write(m_form + "-Left", QString::number(v)); }
