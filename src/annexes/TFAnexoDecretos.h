#pragma once

// ANEXO VIII, "Emissão dos Decretos": the legal act that opened each
// additional credit of the period, one act per decree of CADDECRETO, each on
// pages of its own (Letter, portrait): heading, summary, preamble, Article 1
// with the credit's amount and the allocations that receive it, Article 2
// with the amounts that cover it and the annulled allocations, Article 3, the
// place and date and the signatures. When the municipality's own entity is of
// kind 1 the acts are decrees, otherwise ordinances. Decrees are not filtered
// by entity.

#include "annexes/RelatorioAnexo.h"

#include <optional>

namespace annexes {

inline const QString kSemDecreto = QStringLiteral("Nenhum Decreto encontrado no período selecionado!");

// The month's name in Portuguese, lower case ("janeiro" ... "dezembro"),
// whatever the workstation's language; nothing outside 1 to 12.
QString NomeMesPorExtenso(int mes);

// What the first allocation's ficha says of its credit.
struct FichaCredito
{
    fb::Decimal DOTAC;   // the initial dotation; null reads 0
    QString CREDITO;     // "OR", "EX", ...
};
// " suplementar ", " extraordinário " or " especial ", blanks included: a ficha
// with an initial dotation is supplemented whatever its kind; no ficha (a
// decree without allocations, or a ficha the host lacks) gives " especial ".
QString TipoCredito(const std::optional<FichaCredito> &ficha);

// "DECRETO Nº 12 , DE 15 DE MARÇO DE 2016 - LEI N.345" (or "PORTARIA Nº ..."):
// upper-cased a to z only, with the month's "ç" made "Ç". A null number or law
// prints as nothing.
QString TituloDecreto(bool decreto, const fb::Value &numero, const QDate &data, const fb::Value &lei);

// The acts of the period (:DTINI to :DTFIM), one row per entry of CADDECRETO.
QString ComandoDecretos();
// The statements of one act's page, in the order they run, each with the
// decree's number: the amount, the first allocation, its ficha (with that
// ficha's number instead), the received and the negative allocations and the
// sums per kind of change.
QStringList ComandosDoDecreto();

class TFAnexoDecretos : public Anexo
{
public:
    explicit TFAnexoDecretos(EscolhaAnexo escolha) : m_escolha(std::move(escolha)) {}

    // The acts of the period; none when the period has no decree. Every
    // statement runs in one read-only snapshot opened when the build starts,
    // each act's statements prepared once and run with its number.
    [[nodiscard]] std::optional<report::PagedReport> Paginas(fb::Attachment &banco) const;
    // The acts from the picture `leitura` holds.
    [[nodiscard]] std::optional<report::PagedReport> Paginas(fb::Snapshot &leitura) const;
    // The same with every page laid out.
    [[nodiscard]] std::optional<report::Document> Relatorio(fb::Attachment &banco) const;
    [[nodiscard]] std::optional<report::Document> Relatorio(fb::Snapshot &leitura) const;
    // Without a decree, says so instead of showing a preview.
    void Imprime(QWidget *owner = nullptr) const override;

private:
    EscolhaAnexo m_escolha;
};

// Letter portrait, 6.35 mm margins on every side.
report::PageSetup PaginaDecretos();
inline constexpr double kAlturaTopoDecretos = 21;   // mm: the page header

} // namespace annexes
