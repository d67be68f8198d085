#pragma once
// "Listado de Vales y Cuotas por Valor": the unpaid instalments and then the
// unpaid vouchers of one amount in one currency due between two dates, with
// their count and total, and the printout, which names the dates of the
// listing it prints. Lists only when asked ("Mostrar").

#include "listings/debts/FilasDeudas.h"
#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmListadoPorValor : public platform::Form {
public:
    frmListadoPorValor();

    // The date picker writes into txtFechaIni when true, else into
    // txtFechaFin; kept from the last click, also across openings.
    bool caja1 = false;

    QPointer<QLineEdit> Text1;             // the amount ("Valor :")
    QPointer<QComboBox> Combo1;            // the currency: "U$S", "$"
    QPointer<QPushButton> Command1;        // "Mostrar"
    QPointer<QLineEdit> txtFechaIni;
    QPointer<QLineEdit> txtFechaFin;
    QPointer<QPushButton> cmdCalendario;
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> Text2;             // count
    QPointer<QLineEdit> Text3;             // total
    QPointer<QLabel> Label5;               // the currency picked
    QPointer<QPushButton> Command2;        // "Imprimir"
    QPointer<QAction> mnuSalir;

    // fila: the next row to fill, handed to the printer.
    platform::Listing listado;

    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void build() override;
    void onLoad() override;

private:
    // What the printout names: the two date texts.
    struct Seleccion {
        QString desde, hasta;
    };
    Listada<Seleccion> listada_;
};
