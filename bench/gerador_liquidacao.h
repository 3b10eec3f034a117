#pragma once

// The liquidations, invoices, payments and retentions of the generated year,
// and the commitments carried over from the year before with their
// cancellations, payments and retentions.

namespace fb { class Attachment; }

namespace gerador {

struct Ano;
struct Opcoes;

// At scale 1: about 180,000 liquidations (one in twenty partly annulled, most
// with an invoice, one in ten with two), about 230,000 payment shares (one
// liquidation in ten paid over two accounts, three in ten with a share
// withheld, one in thirty-three reversed, some by cash, some without cheque),
// the retentions of the withheld shares in one or two kinds; 20,000
// commitments of the year before on carried-over fichas with their
// cancellations, payments (withheld shares and reversals among them) and
// retentions, spread over the year.
void GeraLiquidacoes(fb::Attachment &att, Ano &ano, const Opcoes &opcoes);

} // namespace gerador
