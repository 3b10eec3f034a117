#pragma once

// The lookup keys of the PCASP tables: an expense classification or a revenue
// code written with dots, turned into the key of the entity's state.

#include <QString>
#include <QStringList>

namespace pcasp {

// An expense classification such as 3.3.90.30.01 in its parts. Parts past the
// fifth are the sub-item, kept together.
class TCatec
{
public:
    // Throws ErroPCASP when the text has no part at all.
    explicit TCatec(const QString &Value);

    // The parts, split the way the host writes them: at every ".", at blanks
    // and control characters (which are dropped), a part may be in double quotes.
    static QStringList partes(const QString &Value);

    // The parts without separators, then the sub-item or, without one, the
    // state's zero text: 3.3.90.30.01 gives 3390300100 for PB.
    QString ToString(int indiceUF) const;

    QString categoria;
    QString grupo;
    QString modalidade;
    QString elemento;
    QString desdobro;
    QString subdesdobro;

private:
    void SetValor(const QString &Value);
};

// A revenue code such as 1.1.1.2.02.00.
class TCodre
{
public:
    explicit TCodre(const QString &Value) : codre(Value) {}

    // Without dots, cut to the state's length: 1.1.1.2.02.00 gives 11120200 for PB.
    QString ToString(int indiceUF) const;

    QString codre;
};

} // namespace pcasp
