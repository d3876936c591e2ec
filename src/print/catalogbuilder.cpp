/*
 * Supplies the program's catalogue builder: a function that runs BuildCatalog with dialog prompts
 * and reports whether it finished completely.
 */
#include "print/catalogbuilder.h"

#include "data/catalogbuild.h"
#include "print/lookupdialogs.h"

namespace print {

CatalogBuilder defaultCatalogBuilder()
{
    return [](TDmod& dmod, const QString& trial, const QString& day) {
        DialogLookupPrompts prompts;
        return data::BuildCatalog(dmod, prompts, trial, day) == data::BuildResult::Complete;
    };
}

} // namespace print
