// Every window's article fields are those of the one declaration: names, kinds, sizes, order.
#include "shell/ArticleTables.h"

#include "catalogue/Unit11.h"
#include "catalogue/Unit12.h"
#include "catalogue/Unit2.h"
#include "catalogue/Unit3.h"
#include "catalogue/Unit6.h"
#include "catalogue/Unit7.h"
#include "fixtures/ProgramFixture.h"
#include "shell/Unit1.h"
#include "tools/tablemaker/TableMaker.h"
#include "warehouse/Unit10.h"

#include <functional>

using namespace ArticleTables;

namespace {

// One field as the test compares it: the component's object name, the field name, its data type
// and its size. The defaulted == lets EXPECT_EQ compare whole lists of these.
struct Declared {
    QString component, name;
    TFieldType type;
    int size;
    bool operator==(const Declared &) const = default;
};

// GoogleTest finds this PrintTo by argument-dependent lookup, so a failed comparison prints each
// field as text, with the type shown as its enum number.
void PrintTo(const Declared &d, std::ostream *os) {
    *os << d.component.toStdString() << " " << d.name.toStdString() << " " << int(d.type) << " " << d.size;
}

// Reads the fields the live table holds, in the table's own order, from its field objects.
QList<Declared> HeldBy(const TTable *table) {
    QList<Declared> held;
    for (const TField *field : table->Fields())
        held.append({field->objectName(), field->FieldName(), field->DataType(), field->Size()});
    return held;
}

// What the declaration gives for these fields in this order, named after the table component.
QList<Declared> FromDeclaration(const QString &tableName, const QList<FieldDecl> &table, const QStringList &names) {
    // The outer loop runs over the names, so the result follows the requested order and not the
    // declaration's. A name the declaration lacks adds nothing, and a name declared twice adds one
    // entry per match. For example, names {"Codice"} with tableName "Table2" give one entry with
    // component "Table2Codice".
    QList<Declared> expected;
    for (const QString &name : names)
        for (const FieldDecl &field : table)
            if (field.name == name)
                expected.append({tableName + name, name, field.type, field.size});
    return expected;
}

// Lists the declared field names that AllBut keeps once the names in leftOut are dropped. With
// leftOut empty, this is every declared name.
QStringList NamesOf(const QList<FieldDecl> &table, const QStringList &leftOut = {}) {
    QStringList names;
    for (const Shown &shown : AllBut(table, leftOut))
        names.append(shown.name);
    return names;
}

// One row of the table-driven test: a window label for the trace, a getter for the table
// component, and a getter for that table's declaration.
struct WindowTable {
    const char *window;
    // Called only when the case runs, so the table is read through the window's global reference
    // at that moment.
    std::function<TTable *()> table;
    std::function<QList<FieldDecl>()> declaration;
    // The fields the window declares, in its order; empty: every field in the file's order.
    QStringList names;
};

} // namespace

class ArticleFields : public ProgramFixture {};

TEST_F(ArticleFields, EveryWindowHoldsTheDeclaredFieldsInItsOrder) {
    // Form11 and Form12 show only the book table's code field, which the book declaration spells
    // in capitals; the other two tables spell it "Codice".
    const QStringList bookCode{QStringLiteral("CODICE")};
    const QStringList code{QStringLiteral("Codice")};
    // Form1's book and instrument tables each hold every declared field but one (NOVITA, Lprezzo).
    // An empty names list stands for every field, which the loop resolves in declaration order.
    const QList<WindowTable> cases = {
        {"Form1", [] { return Form1->Table1; }, BookTable, NamesOf(BookTable(), {QStringLiteral("NOVITA")})},
        {"Form1", [] { return Form1->Table2; }, InstrumentTable,
         NamesOf(InstrumentTable(), {QStringLiteral("Lprezzo")})},
        {"Form1", [] { return Form1->Table3; }, AccessoryTable, {}},
        {"Form10", [] { return Form10->Table1; }, BookTable, {}},
        {"Form10", [] { return Form10->Table2; }, InstrumentTable, {}},
        {"Form10", [] { return Form10->Table3; }, AccessoryTable, {}},
        {"Form3", [] { return Form3->Table1; }, BookTable, {}},
        {"Form3", [] { return Form3->Table2; }, InstrumentTable, code},
        {"Form3", [] { return Form3->Table3; }, AccessoryTable, code},
        {"Form11", [] { return Form11->Table1; }, BookTable, bookCode},
        {"Form11", [] { return Form11->Table2; }, InstrumentTable, {}},
        {"Form11", [] { return Form11->Table3; }, AccessoryTable, code},
        {"Form12", [] { return Form12->Table1; }, BookTable, bookCode},
        {"Form12", [] { return Form12->Table2; }, InstrumentTable, code},
        {"Form12", [] { return Form12->Table3; }, AccessoryTable, {}},
        // The browse grids show the fields in the order they were declared.
        {"Form2",
         [] { return Form2->Table1; },
         BookTable,
         {"TITOLO", "AUTORE", "GENERE", "EDIZIONE", "CODICE", "CEDIZIONE", "CORDINE", "VARIE", "SETTORE", "CPREZZO",
          "QUANTITA", "NOVITA"}},
        {"Form6",
         [] { return Form6->Table1; },
         InstrumentTable,
         {"Strumento", "Modello", "Marca", "Varie", "Codice", "Fprezzo", "Cprezzo", "Rivenditore", "Quantita",
          "Lprezzo"}},
        {"Form7",
         [] { return Form7->Table1; },
         AccessoryTable,
         {"Articolo", "Varie1", "Varie2", "Varie3", "Marca", "Codice", "Cprezzo", "Fprezzo", "Rivenditore",
          "Quantita"}},
    };
    for (const WindowTable &c : cases) {
        const TTable *table = c.table();
        // Names the window and table component, so a failure points to its case.
        SCOPED_TRACE(std::string(c.window) + "." + table->objectName().toStdString());
        const QList<FieldDecl> declaration = c.declaration();
        // Empty names are resolved here, once the declaration has been fetched.
        const QStringList names = c.names.isEmpty() ? NamesOf(declaration) : c.names;
        // Comparing whole lists checks count, order, component name, type and size at once, so a
        // field the window holds beyond the expected ones fails, and so does a missing one.
        EXPECT_EQ(HeldBy(table), FromDeclaration(table->objectName(), declaration, names));
    }
}

// The declaration is what the table files hold: a field changed on one side only fails here first.
TEST_F(ArticleFields, DeclarationMatchesTheTableFiles) {
    using tablemaker::FieldKind;
    using tablemaker::Table;
    // Pairs each table file kind with the declaration that must match it.
    const QList<std::pair<Table, QList<FieldDecl>>> tables = {
        {Table::Books, BookTable()}, {Table::Instruments, InstrumentTable()}, {Table::Accessories, AccessoryTable()}};
    for (const auto &[table, declaration] : tables) {
        const tablemaker::TableLayout &file = tablemaker::layout(table);
        SCOPED_TRACE(file.fileName.toStdString());
        // ASSERT ends the test on a size mismatch, which keeps the loop below from indexing past
        // the end of file.fields.
        ASSERT_EQ(declaration.size(), file.fields.size());
        for (qsizetype i = 0; i < declaration.size(); ++i) {
            EXPECT_EQ(declaration[i].name, file.fields[i].name);
            // Only text versus non-text is compared. A declared ftString must be Text in the file,
            // and any other declared type must be a non-Text kind; finer type differences pass.
            EXPECT_EQ(declaration[i].type == TFieldType::ftString, file.fields[i].kind == FieldKind::Text);
            EXPECT_EQ(declaration[i].size, file.fields[i].size);
        }
    }
}
