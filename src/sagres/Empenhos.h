#pragma once

// The commitment files of the month: one line per budget commitment issued
// ("Empenhos.txt", 637 characters, with the court's classification of each
// commitment) and one per annulment ("Estorno.txt", 180 characters).

#include "sagres/ContextoExecucao.h"

#include "foundation/Consulta.h"

#include <QString>

namespace sagres {

class ArquivoSagres;

// The budget commitments (positive amounts) of the run's period, with the
// entity condition `filtroEmpresa` on B.EMPRESA, by commitment number.
foundation::Consulta ConsultaEmpenhos(const ContextoExecucao &ctx, const QString &filtroEmpresa);
// The annulments (negative amounts) of the period, by commitment number.
foundation::Consulta ConsultaEstorno(const ContextoExecucao &ctx, const QString &filtroEmpresa);

// The writers of the registry.
void Empenhos(ArquivoSagres &arquivo);
void Estorno(ArquivoSagres &arquivo);

// The court's commitment kind: "1" ordinary (OR, AD), "2" estimated (ES, RD),
// "3" global (GL), empty for any other code.
QString TipoEmpenho(const QString &TPEM);
// The court's object class: "6" for personnel (group 1) whatever the element,
// otherwise by element: services "1", materials "3", works "4", other "7".
QString ClasseObjeto(const QString &GRUPO, const QString &ELEMENTO);
// The court's bid modality, by the first word found in the typed text
// (letter case counts): pregão "00", concorrência "01", tomada de preços
// "02", convite "03", concurso "04", leilão "05"; anything else "09".
QString ModalidadeLicitacao(const QString &LICIT);
// The bid number field (nine characters) as number and year: "12/14" gives
// 000122014, "123456/98" 234561998 (the last five digits of the number),
// "7/2014" 000072014; a number without a year takes the fiscal year; an empty
// one is nine zeros. Other forms keep the number alone, blank-padded.
QString NumeroLicitacao(const QString &NUMLIC, const QString &anoExercicio);

// The history in two parts of 255 characters: cleaned, without line breaks;
// an empty part is "NADA INFORMADO"; what passes 510 characters is not sent.
struct HistoricoEmpenho
{
    QString parte1;
    QString parte2;
};
HistoricoEmpenho PartesHistorico(const QString &PRODU);
// The annulment's reason: its first 120 characters, cleaned and without line
// breaks, or "NAO INFORMADO" when there is none (a history the cleaning
// empties gives an empty reason).
QString MotivoEstorno(const QString &PRODU);

} // namespace sagres
