#include "sagres/Liquidacoes.h"

namespace sagres {

using namespace Qt::Literals::StringLiterals;

ExigenciasLiquidacao ExigenciasDaClassificacao(const QString &CATEC)
{
    const QString classe = CATEC.left(9);
    const QString sub = CATEC.mid(10, 2);
    const QString elemento = classe.mid(7, 2);
    const QString modalidade = classe.mid(4, 2);
    const auto um = [](const QString &valor, std::initializer_list<const char *> codigos) {
        for (const char *codigo : codigos)
            if (valor == QLatin1String(codigo))
                return true;
        return false;
    };
    ExigenciasLiquidacao exigencias;
    exigencias.elemento = elemento;
    exigencias.notaFiscal = um(elemento, {"39", "61"}) || (elemento == u"36"_s && um(sub, {"27", "28", "38"}))
                            || (elemento == u"30"_s && sub == u"13"_s) || (um(elemento, {"32", "35"}) && sub == u"99"_s);
    exigencias.folhaPagamento = um(classe, {"3.1.90.04", "3.1.90.11", "3.1.90.16", "3.1.90.34"}) || modalidade == u"91"_s;
    return exigencias;
}

QString TipoRetencao(const QString &CODRE)
{
    const QString inicio = CODRE.left(4);
    if (inicio == u"1113"_s)
        return u"1"_s;
    if (inicio == u"1112"_s)
        return u"2"_s;
    if (inicio == u"1210"_s)
        return u"4"_s;
    return u"5"_s;
}

} // namespace sagres
