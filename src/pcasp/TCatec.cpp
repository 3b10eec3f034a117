#include "TCatec.h"

#include "EstadosPCASP.h"
#include "uIPCASP.h"

namespace pcasp {

namespace {

bool ehBranco(QChar c)
{
    return c.unicode() <= u' ';
}

qsizetype pulaBrancos(const QString &s, qsizetype i)
{
    while (i < s.size() && ehBranco(s[i]))
        ++i;
    return i;
}

// A part in double quotes; a doubled quote inside stands for one. `i` is on the
// opening quote and ends after the closing one (or at the end of the text).
QString parteEntreAspas(const QString &s, qsizetype &i)
{
    QString parte;
    for (++i; i < s.size(); ++i) {
        if (s[i] != u'"') {
            parte += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == u'"') {
            parte += u'"';
            ++i;
        } else {
            ++i;
            break;
        }
    }
    return parte;
}

QString parteSimples(const QString &s, qsizetype &i)
{
    const qsizetype inicio = i;
    while (i < s.size() && !ehBranco(s[i]) && s[i] != u'.')
        ++i;
    return s.mid(inicio, i - inicio);
}

} // namespace

TCatec::TCatec(const QString &Value)
{
    SetValor(Value);
}

QStringList TCatec::partes(const QString &Value)
{
    QStringList lista;
    qsizetype i = pulaBrancos(Value, 0);
    while (i < Value.size()) {
        lista << (Value[i] == u'"' ? parteEntreAspas(Value, i) : parteSimples(Value, i));
        i = pulaBrancos(Value, i);
        if (i < Value.size() && Value[i] == u'.') {
            // "3.3." ends in an empty part, as "3..3" has one in the middle.
            if (i + 1 == Value.size())
                lista << QString();
            i = pulaBrancos(Value, i + 1);
        }
    }
    return lista;
}

void TCatec::SetValor(const QString &Value)
{
    const QStringList p = partes(Value);
    if (p.isEmpty())
        throw ErroPCASP(QStringLiteral(
            "A classificação da despesa está vazia. Informe a classificação completa "
            "(por exemplo 3.3.90.30.01) para buscar as contas do PCASP."));
    QString *campos[] = {&categoria, &grupo, &modalidade, &elemento, &desdobro};
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (i < 5)
            *campos[i] = p[i];
        else
            subdesdobro += p[i];
    }
}

QString TCatec::ToString(int indiceUF) const
{
    return categoria + grupo + modalidade + elemento + desdobro
           + (subdesdobro.isEmpty() ? MascaraSubdesdobro(indiceUF) : subdesdobro);
}

QString TCodre::ToString(int indiceUF) const
{
    return QString(codre).remove(u'.').left(DigitosReceita(indiceUF));
}

} // namespace pcasp
