/*
 * Fills the entity combo from the data module's entities and reads the chosen entity back from the
 * item data.
 */
#include "foundation/ComboEntidade.h"

#include "foundation/Tdm.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace foundation {

QString ItemEntidade(qint64 empresa, const QString &nome)
{
    // The width of 2 is a minimum with zero padding: 5 gives "05 - …", 123 gives "123 - …".
    return QStringLiteral("%1 - ").arg(empresa, 2, 10, QLatin1Char('0')) + nome;
}

void PreencheEntidades(QComboBox &combo)
{
    TClientDataSet &entidades = dm->CdsEntidade;
    entidades.close();
    entidades.open();
    entidades.first();
    // The blocker lasts until return, so clearing, adding and selecting the first item emit
    // nothing.
    const QSignalBlocker bloqueio(&combo);
    combo.clear();
    combo.addItem(kItemConsolidado, kEmpresaConsolidada);
    for (; !entidades.eof(); entidades.next()) {
        const qint64 empresa = entidades.fieldByName(QStringLiteral("EMPRESA")).asLargeInt();
        combo.addItem(ItemEntidade(empresa, entidades.fieldByName(QStringLiteral("NOME")).asString()), empresa);
    }
    combo.setCurrentIndex(0);
}

std::optional<qint64> EntidadeDoItem(const QComboBox &combo, int indice)
{
    const QVariant empresa = combo.itemData(indice);
    // An index out of range, such as -1 on an empty combo, gives an invalid QVariant.
    if (!empresa.isValid())
        return std::nullopt;
    return empresa.toLongLong();
}

std::optional<qint64> EntidadeEscolhida(const QComboBox &combo)
{
    return EntidadeDoItem(combo, combo.currentIndex());
}

} // namespace foundation
