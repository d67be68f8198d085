#pragma once
// "Listado de Negocios por Banco": every deal newest first when the window
// opens; every deal of the bank picked ("TODOS": of every bank); the deals of
// the bank in the pick box between two dates ("Mostrar"). Beside the deal row:
// the bank, the amount it finances and the kind of financing; the count and
// the bank-price total; "Imprimir".

#include "listings/deals/ListadoNegocios.h"
#include "platform/FlexGrid.h"
#include "platform/Form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmListaNegociosBanco : public platform::Form {
public:
    frmListaNegociosBanco();

    QPointer<QComboBox> Combo7;          // the bank; "TODOS" for every bank
    QPointer<QLineEdit> txtFechaIni;
    QPointer<QLineEdit> txtFechaFin;
    QPointer<QPushButton> cmdMostrar;
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> Text1;           // count
    QPointer<QLineEdit> Text2;           // bank-price total
    QPointer<QPushButton> Command1;      // "Imprimir"

    ListadoNegocios negocios;

    void Combo7_Click();
    void cmdMostrar_Click();
    void Command1_Click();

    // The statement of every fill: the deal row, the bank, the amount it
    // finances and the two flags, under condicion (none: every deal), newest first.
    static QString Consulta(const QString& condicion);
    // The same for the deals of one bank, under condicion when given: its
    // values are condicion's, then ValoresBanco. The bank is matched letter for
    // letter and its deals are read from the bank's index in the listing's order.
    static QString ConsultaBanco(const QString& condicion);
    static QVariantList ValoresBanco(const QString& banco);

protected:
    void build() override;
    void onActivate() override;

private:
    // seleccion: the dates its printout names (none at the activation and a
    // pick). Returns whether the fill ran to its end.
    bool llenar(bool activacion, const QString& sql, const QVariantList& valores,
                const SeleccionListada& seleccion = {});
};
