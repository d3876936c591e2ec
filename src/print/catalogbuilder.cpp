#include "print/catalogbuilder.h"

#include "data/catalogbuild.h"
#include "data/dmod.h"
#include "platform/xbase/table.h"
#include "print/lookupdialogs.h"

namespace print {

CatalogBuilder defaultCatalogBuilder()
{
    return [](TDmod& dmod, const QString& trial, const QString& day) {
        DialogLookupPrompts prompts;
        dmod.OpenCatalog(trial);
        // Thousands of rows: one sync at the end instead of two per row.
        xbase::WriteBatch batch(dmod.Catalog);
        return data::BuildCatalog(dmod, prompts, trial, day) == data::BuildResult::Complete;
    };
}

} // namespace print
