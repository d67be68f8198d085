#pragma once
// What the deal lists share: the nine columns of a deal row (deal number,
// customer, name, make, model, year, price, instalments, vouchers), how a
// record of Negocios is written into them, and the search frame, grid frame and
// "Detalles" button they are built from.

#include "data/Listado.h"
#include "platform/FlexGrid.h"
#include "platform/Listing.h"
#include "platform/Odbc.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <vector>

// A date column in the short date form; "" for Null.
QString FechaDe(const odbc::Value& valor);

// "Negocio", "IdCli", "Nombre", "Marca", "Modelo", "Año", "Precio(U$S)", "Cuotas", "Vales".
std::vector<platform::ListingColumn> ColumnasNegocio();

struct FormaFilaNegocio {
    // The make column shows "REFINANCIACION" for a refinancing number.
    bool refinanciacion = true;
    // A Null sale price shows as zero in the two-decimal form (else empty).
    bool precioNuloEnCero = false;
};

// The columns of Negocios a deal row reads, as the select list of a listing's
// statement (a list that reads only these sends only these).
extern const QString kColumnasFilaNegocio;

// Where the nine columns stand in a record set.
struct PosicionesNegocio {
    explicit PosicionesNegocio(const odbc::RecordSet& rs);
    int numero, cliente, nombre, marca, modelo, anio, precio, cuotas, vales;
};

// Writes the nine cells of the current record into row fila, from column desde on.
void EscribirFilaNegocio(platform::Listing& listado, const odbc::RecordSet& rs, int desde,
                         FormaFilaNegocio forma = {});
void EscribirFilaNegocio(platform::Listing& listado, const odbc::RecordSet& rs, const PosicionesNegocio& en,
                         int desde, FormaFilaNegocio forma = {});
// The row step of a fill of deal rows (LlenarListado): finds the columns'
// positions at the first record and writes every record by position.
EscribirFila FilasNegocio(platform::Listing& listado, int desde = 0, FormaFilaNegocio forma = {});

// The frame "Búsqueda" at (x, y) of padre: "Buscar por :", the option box (its
// items, the first shown, text may be typed) and the search box; twips.
void CrearBusqueda(QWidget* padre, int x, int y, int ancho, int anchoOpcion, const QStringList& opciones,
                   QPointer<QComboBox>& opcion, QPointer<QLineEdit>& texto);
// The frame holding the grid, and the "Detalles" button (disabled) at (xBoton, yBoton).
platform::FlexGrid* CrearGrilla(QWidget* padre, const QString& titulo, int x, int y, int ancho, int alto,
                                int anchoGrilla, int altoGrilla, int xBoton, int yBoton,
                                QPointer<QPushButton>& detalles);
// False, after "Primero ingrese un texto", when the option or the text is empty.
bool HayTextoDeBusqueda(const QString& opcion, const QString& texto);
// Clears the grid to its header row: a search that cannot run lists nothing,
// a fill that ran to its end like any other.
void SoloEncabezados(platform::Listing& listado);
// After each row click: "Detalles" stays disabled on a row whose deal has no
// window to open in (its opener replaced by an empty one).
void DetallesSegunNegocio(platform::Listing& listado, QPushButton* detalles, int columnaNegocio);
