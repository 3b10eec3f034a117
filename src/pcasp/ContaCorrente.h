#pragma once

// The layout of a posting's conta-corrente key (its sub-ledger: bank account,
// supplier, budget unit and document, resource source...) per chart state and
// conta-corrente type. Fixed tables: no database is read.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <optional>

namespace pcasp {

struct LayoutContaCorrente
{
    QStringList campos;                // mode "A": columns of CONDIA_TCE
    QString select;                    // mode "S": select list over CONDIA_TCE
    std::optional<QString> expressao;  // mode "G": one SQL expression yielding the key
};

using TabelaContaCorrente = std::map<int, LayoutContaCorrente>;

// The key of type `Tipo` in the chart of `ufPlano` for the fiscal year
// `exercicio`, in mode "A" (a QStringList), "S" or "G" (a QString; the court's
// own chart and the default are handed out exactly as stored, trailing blanks
// included). Chart state and mode are compared as given, letter case included.
// Empty when the chart has no layout for the type or the mode. The few layouts
// that depend on the year throw ErroPCASP when `exercicio` is not a number;
// the others never look at it.
[[nodiscard]] std::optional<QVariant> ContaCorrente(const QString &ufPlano, const QString &exercicio, int Tipo,
                                                    const QString &Modo);

} // namespace pcasp
