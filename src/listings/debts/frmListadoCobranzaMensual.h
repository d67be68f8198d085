#pragma once
// "Listado de Cobranza Mensual": the instalment payments and then the voucher
// payments of one month of one year, oldest first, with their count, the
// dollar total and beside it the peso total, and the printout, which names the
// month and year of the listing it prints. Lists when a month and a year are
// both picked.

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
#include <array>

class frmListadoCobranzaMensual : public platform::Form {
public:
    frmListadoCobranzaMensual();

    // cboOpciones(0) the month "ENERO" ... "DICIEMBRE", cboOpciones(1) the year "2019" ... "2030".
    std::array<QPointer<QComboBox>, 2> cboOpciones;
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> Text2;             // count
    QPointer<QLineEdit> Text3;             // dollar total
    QPointer<QLabel> Label5;               // " U$S"
    QPointer<QLineEdit> txtTotalPesos;     // peso total
    QPointer<QLabel> lblTotalPesos;        // "$"
    QPointer<QPushButton> Command2;        // "Imprimir"
    QPointer<QAction> mnuSalir;

    // fila: the next row to fill, handed to the printer.
    platform::Listing listado;

    void cboOpciones_Click(int index);
    void Command2_Click();

protected:
    void build() override;
    void onLoad() override;

private:
    // What the printout names: the month and the year texts.
    struct Seleccion {
        QString mes, anio;
    };
    Listada<Seleccion> listada_;
    bool hayPesos_ = false;   // the last listing has a peso payment
};
