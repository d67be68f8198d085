#pragma once
// "Busqueda de negocios por Escribanía": every deal newest first when the
// window opens; the deals of the notary office picked; the deals of the office
// in the box in the month and year picked. Count, "Detalles" and "Imprimir".

#include "listings/deals/ListadoNegocios.h"
#include "platform/FlexGrid.h"
#include "platform/Form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

class frmBusNegEscr : public platform::Form {
public:
    frmBusNegEscr();

    QPointer<QComboBox> Combo1;          // notary office
    QPointer<QComboBox> Combo3;          // month
    QPointer<QComboBox> Combo2;          // year
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> Text1;           // count
    QPointer<QPushButton> Command1;      // "Detalles"
    QPointer<QPushButton> Command2;      // "Imprimir"

    ListadoNegocios negocios;

    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Command1_Click();
    void Command2_Click();

    static const QStringList& Escribanias();

protected:
    void build() override;
    void onActivate() override;

private:
    enum class Llenado { Activacion, Usuario };
    // seleccion: the office and the year its printout names.
    void llenar(Llenado tipo, const QString& condicion, const QVariantList& valores,
                const SeleccionListada& seleccion = {});
    void llenarMes();
};
