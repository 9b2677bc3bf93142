#pragma once
// Runtime errors of the data layer and the conversion rules. Procedures catch them
// and show the error report under their own label.
#include <QString>
#include <stdexcept>

class VbError : public std::runtime_error {
public:
    VbError(long number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}
    // detail: what the system said of the failure, where the old runtime's text says less.
    VbError(long number, const QString& description, const QString& detail)
        : VbError(number, description) {
        m_detail = detail;
    }
    long number() const { return m_number; }
    QString description() const { return m_description; }
    QString detail() const { return m_detail; }

    // The numbers and texts of the old runtime that callers compare with.
    static constexpr long Overflow = 6;
    static constexpr long SubscriptOutOfRange = 9;
    static constexpr long TypeMismatch = 13;
    static constexpr long FileNotFound = 53;
    static constexpr long InvalidUseOfNull = 94;
    static constexpr long NoCurrentRecord = 3021;
    static constexpr long ItemNotFound = 3265;
    static constexpr long ObjectClosed = 3704;
    static constexpr long ReadOnly = 3251;
    static constexpr long RowDeleted = 3167;
    static constexpr long ProviderError = -2147467259;

    static VbError overflow() { return VbError(Overflow, QStringLiteral("Overflow")); }
    static VbError typeMismatch() { return VbError(TypeMismatch, QStringLiteral("Type mismatch")); }
    static VbError invalidUseOfNull() { return VbError(InvalidUseOfNull, QStringLiteral("Invalid use of Null")); }
    static VbError noCurrentRecord() {
        return VbError(NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                                       "deleted. Requested operation requires a current record."));
    }

private:
    long m_number;
    QString m_description;
    QString m_detail;
};

// Description of any exception, for error reports.
QString errorDescription(const std::exception& e);
long errorNumber(const std::exception& e);
