// Placeholder until the settings store lands: only the members the window services read.
#pragma once
#include <QString>
#include <cstdint>
class clsRegistry {
public:
    int CheckForUpgrade() const { return 3; }
    bool AllowExplode() const;
    int16_t ExplodeRate() const;
    bool ComboAutoComplete() const;
    QString HelpFile() const;
    void FormSettingName(const QString& name) { m_form = name; }
    int32_t FormTop() const;
    void FormTop(int32_t v);
    int32_t FormHeight() const;
    void FormHeight(int32_t v);
    int32_t FormWidth() const;
    void FormWidth(int32_t v);
    int32_t FormLeft() const;
    void FormLeft(int32_t v);
private:
    QString m_form;
};
