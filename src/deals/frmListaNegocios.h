#pragma once
// "Lista de Negocios": every deal and refinancing, newest first, once per
// opening; a search by deal number, name or model, and the deals between two
// dates; "Detalles" opens the selected one.

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVariantList>

class frmListaNegocios : public platform::Form {
public:
    frmListaNegocios();

    QPointer<QComboBox> Combo1;       // "Buscar por :"
    QPointer<QLineEdit> Text1;        // search text
    QPointer<QLineEdit> txtFechaIni;
    QPointer<QLineEdit> txtFechaFin;
    QPointer<QPushButton> cmdMostrar;
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QPushButton> Command1;   // "Detalles"
    platform::Listing listado;

    void LlenarTodos();
    void Text1_Enter();
    void cmdMostrar_Click();
    void Command1_Click();

    // The statements of the first fill, the search by option (empty for an
    // option that is none of the three) and "Mostrar" (the values of
    // ValoresFechas bound).
    static QString SentenciaLista();
    static QString SentenciaBusqueda(const QString& opcion);
    static QString SentenciaFechas(const QDate& fin);
    // The values of SentenciaFechas(fin) for the days inicio to fin, both included.
    static QVariantList ValoresFechas(const QDate& inicio, const QDate& fin);

protected:
    void build() override;
    void onActivate() override;
};
