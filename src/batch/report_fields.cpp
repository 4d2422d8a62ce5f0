/*
 * Describes the survey report as tables of fields, so that writers and the documentation can walk
 * the same data instead of listing it again. A field holds a name, a type, a doc text and small
 * functions that read its value from a Row, a set of pointers to the current system, body, moon or
 * pair star. A list field's item function copies the Row and sets the next pointer, so the path
 * runs from systems to system, body, and moon or pair star. A function may follow just the
 * pointers set on its path. Beside the tables, Summarise totals a system for the summary table,
 * ReportLines collects the printed report, and the lookup and Markdown functions walk the fields.
 */
#include "batch/report_fields.h"

#include <algorithm>

#include "zoom/body_report.h"
#include "zoom/crust.h"
#include "zoom/panels.h"

namespace sw::batch {

namespace {

// The type decides which functions an entry in the tables below supplies: value for integers,
// numbers, texts and booleans, members for an object, names with share for shares, members with
// count and item for a list, lines for printed lines and words for a list of texts. Designated
// initialisers have to follow the order in which Field declares its members, so a new entry keeps
// the order seen here.
constexpr FieldType kInteger = FieldType::Integer, kNumber = FieldType::Number,
                    kText = FieldType::Text, kBoolean = FieldType::Boolean,
                    kObject = FieldType::Object, kShares = FieldType::Shares,
                    kList = FieldType::List, kLines = FieldType::Lines, kWords = FieldType::Words;

// --- What the campaign file tells (the extra fields) ---

const campaign::SystemEntry* SystemEntryOf(const Row& r) {
  // The campaign is tested first because a row may have none. With a campaign the row must have
  // its system set too, as the lookup goes by location.
  return r.campaign != nullptr ? r.campaign->System(r.system->location) : nullptr;
}
// Needs the row's body as well as its system, so it serves fields of a body or of something below
// one, not those of a system.
const campaign::BodyEntry* BodyEntryOf(const Row& r) {
  // The slot tells the bodies of one system apart, and the location tells the systems apart.
  return r.campaign != nullptr ? r.campaign->Body(r.system->location, r.body->slot) : nullptr;
}
// A campaign's text, Absent where it gives none.
Value CampaignText(const std::string* text) {
  // An empty text counts as not given, so an entry that holds a summary but an empty name yields
  // no name. Campaign texts go through Utf8Text, whereas the survey's own texts in these tables go
  // through Text.
  return text != nullptr && !text->empty() ? Utf8Text(*text) : Absent();
}
// Works for system, body and moon entries alike. A null entry gives a null pointer, which
// CampaignText turns into Absent, so callers can nest the two without a test of their own. The
// result points into the entry and is valid no longer than the entry is.
template <typename Entry>
const std::string* NameOf(const Entry* entry) {
  return entry != nullptr ? &entry->name : nullptr;
}

// The system's fields are constants of their own because kSystem and kSummary both list them; a
// change here reaches both tables.
constexpr Field kSystemName = {
    .name = "name",
    .type = kText,
    .doc = "the system's name, from the campaign file (where it gives one)",
    .value = [](const Row& r) { return CampaignText(NameOf(SystemEntryOf(r))); },
    .extra = true,
    .charted = true};
// The words function follows the entry without a test, so it may be called only after present has
// returned true for the same row.
constexpr Field kSystemTags = {
    .name = "tags",
    .type = kWords,
    .doc =
        "the system's tags, from the campaign file (where it gives some); in a CSV table one "
        "field, the tags separated by `;`",
    .present =
        [](const Row& r) {
          // A system without an entry and one whose entry has no tags are treated alike: the field
          // is not there, rather than an empty list.
          const campaign::SystemEntry* entry = SystemEntryOf(r);
          return entry != nullptr && !entry->tags.empty();
        },
    .words = [](const Row& r) { return std::span<const std::string>(SystemEntryOf(r)->tags); },
    .extra = true};
constexpr Field kSystemCampaignSummary = {
    .name = "summary",
    .type = kText,
    .doc = "the system's summary of one line, from the campaign file (where it gives one)",
    .value =
        [](const Row& r) {
          // The address of the summary is taken only from an entry that exists; both a missing
          // entry and an empty summary end as Absent.
          const campaign::SystemEntry* entry = SystemEntryOf(r);
          return CampaignText(entry != nullptr ? &entry->summary : nullptr);
        },
    .extra = true,
    .charted = true};
constexpr Field kSystemKnown = {
    .name = "players",
    .type = kText,
    .doc =
        "with `--players` alone: `\"charted\"` (the players know its place, its centre, its "
        "name and its summary, and nothing else of it is written) or `\"surveyed\"`",
    .value =
        [](const Row& r) {
          // Outside the players' edition the field is left out, so its absence says nothing about
          // what the players know.
          if (!r.players) return Absent();
          // Any knowledge other than Charted reads as surveyed.
          return Text(r.system->known == campaign::Knowledge::Charted ? "charted" : "surveyed");
        },
    .extra = true,
    .charted = true};

// The range leaves out the other letters a slot can begin with, Q, R and S, and also the signs for
// a pair, a black hole and a protostar. Both the star object and the centre text of Summarise
// depend on it.
bool IsStarSymbol(char symbol) {
  return symbol >= 'A' && symbol <= 'M';
}
// A figure as the printed report shows it: rounded to its decimals.
Value Printed(const std::optional<double>& value, int decimals) {
  // With 4 decimals 1.23456 becomes 1.2346, so the table agrees with the printed text and not with
  // the unrounded figure. An empty optional leaves the field out instead of writing 0.
  return value ? Number(FixedValue(*value, decimals)) : Absent();
}
// The survey's texts and values, which a binary pair's report does not show.
bool NotPair(const Row& r) {
  // Gravity, pressure and the three ready-made texts use this test. The temperature makes its own,
  // because it has a third case, the black hole.
  return r.body->symbol != '*';
}

// --- A body's members ---

constexpr Field kOrbitFields[] = {
    {.name = "radiusAU",
     .type = kNumber,
     .unit = "AU",
     .doc = "mean orbital radius",
     .value = [](const Row& r) { return Number(r.body->orbitRadiusAu); }},
    {.name = "eccentricity",
     .type = kNumber,
     .doc = "the program's own figure: see Eccentricity below",
     .value = [](const Row& r) { return Number(r.body->orbitEccentricity); }},
    {.name = "periodDays",
     .type = kNumber,
     .unit = "days",
     .doc = "the year in Earth days; for a ringworld one rotation",
     .value = [](const Row& r) { return Number(r.body->orbitPeriodDays); }},
};

// These are the body's own colonies; those on its moons are in the moon objects. Summarise adds
// the two together, so a system's total can exceed the sum of these columns.
constexpr Field kColonyFields[] = {
    {.name = "human",
     .type = kInteger,
     .doc = "human colonies, 0 to 4",
     .value = [](const Row& r) { return Integer(r.body->humanColonies); }},
    {.name = "alien",
     .type = kInteger,
     .doc = "alien colonies, 0 to 4",
     .value = [](const Row& r) { return Integer(r.body->alienColonies); }},
    {.name = "native",
     .type = kInteger,
     .doc = "native colonies, 0 to 33 (oxygen worlds: from the technology level to twice it less "
            "one; other worlds: the technology level)",
     .value = [](const Row& r) { return Integer(r.body->nativeColonies); }},
};

// Read from the body itself, which has room for one star. The two stars of a pair have their
// figures in kPairStarFields.
constexpr Field kStarFields[] = {
    {.name = "mass",
     .type = kNumber,
     .unit = "Sol = 1",
     .doc = "the star's mass",
     .value = [](const Row& r) { return Number(r.body->starMass); }},
    {.name = "luminosity",
     .type = kNumber,
     .unit = "Sol = 1",
     .doc = "the star's luminosity",
     .value = [](const Row& r) { return Number(r.body->starLuminosity); }},
    {.name = "radius",
     .type = kNumber,
     .unit = "Sol = 1",
     .doc = "the star's radius",
     .value = [](const Row& r) { return Number(r.body->starRadius); }},
};

// The positions in the colonies array are fixed: 0 human, 1 alien, 2 native. Summarise reads them
// in the same order, so a change of order has to be made in both places.
constexpr Field kMoonColonyFields[] = {
    {.name = "human",
     .type = kInteger,
     .doc = "1 when the moon has a human colony",
     .value = [](const Row& r) { return Integer(r.moon->colonies[0]); }},
    {.name = "alien",
     .type = kInteger,
     .doc = "1 when the moon has an alien colony",
     .value = [](const Row& r) { return Integer(r.moon->colonies[1]); }},
    {.name = "native",
     .type = kInteger,
     .doc = "1 when the moon has a native colony",
     .value = [](const Row& r) { return Integer(r.moon->colonies[2]); }},
};

// These functions need the row's moon, which the item function of the body's moons field sets. The
// row still carries its system and body, and the name needs all three to find the moon in the
// campaign.
constexpr Field kMoonFields[] = {
    {.name = "index",
     .type = kInteger,
     .doc = "its place, 0 to 20, which sets its distance",
     .value = [](const Row& r) { return Integer(r.moon->index); }},
    {.name = "name",
     .type = kText,
     .doc = "the moon's name, from the campaign file (where it gives one)",
     .value =
         [](const Row& r) {
           // The campaign is called directly here, without one of the helpers above, so the test
           // for none has to stand in this function. The moon is looked up by its own index and
           // not by its position in the list, which can differ.
           if (r.campaign == nullptr) return Absent();
           return CampaignText(
               NameOf(r.campaign->Moon(r.system->location, r.body->slot, r.moon->index)));
         },
     .extra = true},
    {.name = "size",
     .type = kInteger,
     .doc = "0 a small moon, else its size in thousands of km",
     .value = [](const Row& r) { return Integer(r.moon->size); }},
    {.name = "distanceKm",
     .type = kNumber,
     .unit = "km",
     .doc = "distance from the body, as printed (whole km)",
     .value =
         [](const Row& r) {
           // A moon that is not placed has no distance or diameter to show, so both are left out
           // while its index, size and colonies are still written.
           return r.moon->placed ? Number(FixedValue(r.moon->distanceKm, 0)) : Absent();
         }},
    {.name = "diameterKm",
     .type = kNumber,
     .unit = "km",
     .doc = "diameter, as printed (whole km)",
     .value =
         [](const Row& r) {
           return r.moon->placed ? Number(FixedValue(r.moon->diameterKm, 0)) : Absent();
         }},
    {.name = "colonies",
     .type = kObject,
     .doc = "the moon's colonies",
     .members = kMoonColonyFields},
};

// The area is not stored but worked out as circumference times width: 9e11 m by 1.6e6 m gives
// 1.44e18 m². The rotation is the same stored figure as orbit.periodDays, since a ringworld's year
// is one rotation.
constexpr Field kRingFields[] = {
    {.name = "widthM",
     .type = kNumber,
     .unit = "m",
     .doc = "the ring's width",
     .value = [](const Row& r) { return Number(r.body->ringWidthM); }},
    {.name = "speedMps",
     .type = kNumber,
     .unit = "m/s",
     .doc = "the rim's speed",
     .value = [](const Row& r) { return Number(r.body->ringSpeedMps); }},
    {.name = "circumferenceM",
     .type = kNumber,
     .unit = "m",
     .doc = "the ring's circumference",
     .value = [](const Row& r) { return Number(r.body->ringCircumferenceM); }},
    {.name = "areaM2",
     .type = kNumber,
     .unit = "m²",
     .doc = "the ring's surface",
     .value = [](const Row& r) { return Number(r.body->ringCircumferenceM * r.body->ringWidthM); }},
    {.name = "rotationDays",
     .type = kNumber,
     .unit = "days",
     .doc = "one rotation",
     .value = [](const Row& r) { return Number(r.body->orbitPeriodDays); }},
};

// These functions need the row's pairStar, set by the item function of the pair field. The figures
// come from the star inside it, except the displacement, which belongs to the star's place in the
// pair.
constexpr Field kPairStarFields[] = {
    {.name = "code",
     .type = kText,
     .doc = "the star's type code",
     .value = [](const Row& r) { return Text(r.pairStar->star.code); }},
    {.name = "mass",
     .type = kNumber,
     .unit = "Sol = 1",
     .doc = "the star's mass",
     .value = [](const Row& r) { return Number(r.pairStar->star.mass); }},
    {.name = "luminosity",
     .type = kNumber,
     .unit = "Sol = 1",
     .doc = "the star's luminosity",
     .value = [](const Row& r) { return Number(r.pairStar->star.luminosity); }},
    {.name = "radius",
     .type = kNumber,
     .unit = "Sol = 1",
     .doc = "the star's radius",
     .value = [](const Row& r) { return Number(r.pairStar->star.radius); }},
    {.name = "temperatureK",
     .type = kNumber,
     .unit = "K",
     .doc = "the star's surface temperature",
     .value = [](const Row& r) { return Number(r.pairStar->star.temperature); }},
    {.name = "gravity",
     .type = kNumber,
     .unit = "Earth = 1",
     .doc = "the star's surface gravity",
     .value = [](const Row& r) { return Number(r.pairStar->star.gravity); }},
    {.name = "hydrogen",
     .type = kInteger,
     .unit = "percent",
     .doc = "hydrogen in the star",
     .value = [](const Row& r) { return Integer(r.pairStar->star.hydrogenShare); }},
    {.name = "helium",
     .type = kInteger,
     .unit = "percent",
     .doc = "helium in the star",
     .value = [](const Row& r) { return Integer(r.pairStar->star.heliumShare); }},
    {.name = "displacementMillionKm",
     .type = kNumber,
     .unit = "million km",
     .doc = "distance from the pair's centre, as printed (whole million km)",
     .value =
         [](const Row& r) { return Number(FixedValue(r.pairStar->displacementMillionKm, 0)); }},
};

// The order of the entries is the order of the columns and of the documentation's rows. Just slot,
// symbol, code and kind are marked charted, which matches what the bodies field of kSystem
// promises for a system the players have only charted; marking another one would tell them more.
constexpr Field kBody[] = {
    {.name = "slot",
     .type = kInteger,
     .doc = "0 the centre, 1 to 17 the orbit",
     .value = [](const Row& r) { return Integer(r.body->slot); },
     .charted = true},
    {.name = "name",
     .type = kText,
     .doc = "the body's name, from the campaign file (where it gives one)",
     .value = [](const Row& r) { return CampaignText(NameOf(BodyEntryOf(r))); },
     .extra = true},
    {.name = "number",
     .type = kInteger,
     .doc = "the body's number in the printed report (`[n]`); 0 for the centre",
     .value = [](const Row& r) { return Integer(r.body->number); }},
    {.name = "symbol",
     .type = kText,
     .doc = "the slot's first character (`\"G\"`, `\"*\"`, `\"(\"`, `\")\"`, `\"0\"` to `\"9\"`, "
            "`\"Q\"`, `\"R\"`, `\"S\"`, `\"A\"` to `\"M\"`)",
     .value = [](const Row& r) { return Text(std::string_view(&r.body->symbol, 1)); },
     .charted = true},
    {.name = "code",
     .type = kText,
     .doc = "the slot's characters without the blank that pads a one-character symbol: a star's "
            "code such as `\"G5\"`, a body's symbol such as `\"3\"` or `\"(\"`; a binary pair's "
            "code is always two characters, `\"*\"` and a character of code 10 to 49 (which may "
            "be a blank)",
     .value =
         [](const Row& r) {
           // The pair is tested before the last character because its second character may itself
           // be a blank that counts. So "3 " becomes "3" and "G5" stays as it is, but "* " keeps
           // both characters.
           std::string_view code = r.body->Code();
           if (r.body->symbol != '*' && code.back() == ' ') code.remove_suffix(1);
           return Text(code);
         },
     .charted = true},
    {.name = "kind",
     .type = kText,
     .doc = "what the symbol stands for",
     .value = [](const Row& r) { return Text(KindName(r.body->kind)); },
     .names = BodyKindNames,
     .charted = true},
    {.name = "description",
     .type = kText,
     .doc = "the printed report's description, after \"System XYZ ... - \"",
     .value = [](const Row& r) { return Text(r.body->description.View()); }},
    {.name = "orbit",
     .type = kObject,
     .doc = "only for slots 1 to 17",
     .present = [](const Row& r) { return r.body->slot >= 1; },
     .members = kOrbitFields},
    {.name = "temperatureK",
     .type = kNumber,
     .unit = "K",
     .doc = "average temperature; null for a black hole (\"Temperature unknown\")",
     .value =
         [](const Row& r) {
           // Absent and Null differ: a pair has no temperature field at all, while a black hole
           // has one that says the value is unknown.
           if (r.body->symbol == '*') return Absent();
           return r.body->symbol == '(' ? Null() : Number(r.body->temperatureK);
         },
     .nullable = true},
    {.name = "gravity",
     .type = kNumber,
     .unit = "Earth = 1",
     .doc = "surface gravity (for a star the value the program shows)",
     .value = [](const Row& r) { return NotPair(r) ? Number(r.body->gravity) : Absent(); }},
    {.name = "pressure",
     .type = kNumber,
     .unit = "Earth = 1",
     .doc = "atmospheric pressure",
     .value = [](const Row& r) { return NotPair(r) ? Number(r.body->pressure) : Absent(); }},
    {.name = "gravityText",
     .type = kText,
     .doc = "the gravity as the panels and the report show it",
     .value = [](const Row& r) { return NotPair(r) ? Text(r.body->gravityText) : Absent(); }},
    {.name = "temperatureText",
     .type = kText,
     .doc = "the temperature as the panels and the report show it",
     .value = [](const Row& r) { return NotPair(r) ? Text(r.body->temperatureText) : Absent(); }},
    {.name = "pressureText",
     .type = kText,
     .doc = "the pressure as the panels and the report show it",
     .value = [](const Row& r) { return NotPair(r) ? Text(r.body->pressureText) : Absent(); }},
    {.name = "gases",
     .type = kShares,
     .unit = "percent",
     .doc = "gas name to percent of the atmosphere (or of a star), gases above 0 only",
     .names = GasNames,
     .share =
         [](const Row& r, std::size_t i) {
           // The index is shared with GasNames, so the body's gases and the names must keep the
           // same order. The crust's shares, in contrast, are passed on even when they are 0.
           const int percent = r.body->gases[i];
           return percent > 0 ? Integer(percent) : Absent();
         }},
    {.name = "axialTilt",
     .type = kInteger,
     .unit = "degrees",
     .doc = "to the plane of the ecliptic, 0 to 180: oxygen worlds 0 to 14, exotic-atmosphere "
            "worlds 0 to 24, small worlds 0 to 19, gas giants 0 to 18 (one in a hundred ten times "
            "that, up to 180), companion stars 0 to 4, everything else 0",
     .value = [](const Row& r) { return Integer(r.body->axialTilt); }},
    {.name = "life",
     .type = kInteger,
     .doc = "native life level, −989 to 10, as the report reads it: 0 or less none, 1-3 "
            "primitive, 4-6 complex, 7 and more intelligent; see Life below",
     .value = [](const Row& r) { return Integer(r.body->lifeLevel); }},
    {.name = "technology",
     .type = kInteger,
     .doc = "native technology level, 0 to 17, above 0 only for intelligent life: 0 none, 1-5 "
            "pre-industrial, 6-9 industrial, 10-11 space flight, 12 and more interstellar travel",
     .value = [](const Row& r) { return Integer(r.body->techLevel); }},
    {.name = "colonies", .type = kObject, .doc = "numbers of colonies", .members = kColonyFields},
    {.name = "rotationDays",
     .type = kNumber,
     .unit = "days",
     .doc = "rotation period, as printed (4 decimals), when the report gives one",
     .value = [](const Row& r) { return Printed(r.body->rotationDays, 4); }},
    {.name = "planetYearDays",
     .type = kNumber,
     .unit = "body days",
     .doc = "the year counted in the body's own days, as printed (3 decimals), when the report "
            "gives it",
     .value = [](const Row& r) { return Printed(r.body->planetYearDays, 3); }},
    {.name = "star",
     .type = kObject,
     .doc = "for stars, black holes and protostars",
     .present =
         [](const Row& r) {
           // A pair is not among these, although it consists of stars: its figures stand under
           // pair, one object for each of the two.
           const char c = r.body->symbol;
           return IsStarSymbol(c) || c == '(' || c == ')';
         },
     .members = kStarFields},
    {.name = "moons",
     .type = kList,
     .doc = "one object per moon, always there (empty when the body has none)",
     .members = kMoonFields,
     .count = [](const Row& r) { return r.body->moons.size(); },
     .item =
         [](const Row& r, std::size_t i) {
           // The copy keeps the system, body and campaign within reach of the moon's functions.
           // The row points into the body's own moons, so it must not outlive them.
           Row item = r;
           item.moon = &r.body->moons[i];
           return item;
         },
     .csv = CsvForm::Joined},
    {.name = "ring",
     .type = kObject,
     .doc = "ringworlds only",
     .present = [](const Row& r) { return IsRingworldSymbol(r.body->symbol); },
     .members = kRingFields},
    {.name = "pair",
     .type = kList,
     .doc = "binary pairs only: the two stars",
     .present = [](const Row& r) { return r.body->symbol == '*'; },
     .members = kPairStarFields,
     .count = [](const Row& r) { return r.body->pair.size(); },
     .item =
         [](const Row& r, std::size_t i) {
           // Works as for the moons, but sets the other pointer. For CSV the items become numbered
           // columns, such as pair.1.code and pair.2.code, and csvItems fixes their number so that
           // the header does not depend on the rows.
           Row item = r;
           item.pairStar = &r.body->pair[i];
           return item;
         },
     .csv = CsvForm::Numbered,
     .csvItems = 2},
    {.name = "pairOrbitAU",
     .type = kNumber,
     .unit = "AU",
     .doc = "binary pairs only: the pair's separation",
     .value =
         [](const Row& r) {
           // The stored figure is passed on for pairs alone; for other bodies the field is
           // missing, not 0.
           return r.body->symbol == '*' ? Number(r.body->pairOrbitAu) : Absent();
         }},
    {.name = "pairPeriodDays",
     .type = kNumber,
     .unit = "days",
     .doc = "binary pairs only: the days the pair takes to rotate",
     .value =
         [](const Row& r) {
           return r.body->symbol == '*' ? Number(r.body->pairPeriodDays) : Absent();
         }},
    {.name = "crust",
     .type = kShares,
     .unit = "percent",
     .doc = "for belts, small worlds, worlds, ringworlds and dust clouds: element to percent of "
            "the solid matter, adding up to 100",
     .present = [](const Row& r) { return r.body->crust.has_value(); },
     .names = CrustElementNames,
     .share = [](const Row& r, std::size_t i) { return Integer(r.body->crust->percent[i]); }},
    {.name = "crustNote",
     .type = kText,
     .doc = "the note printed under the crust",
     .value =
         [](const Row& r) { return r.body->crust ? Text(CrustNote(r.body->symbol)) : Absent(); }},
    {.name = "report",
     .type = kLines,
     .doc = "the body's printed report, line by line, without printer control bytes",
     .lines = [](const Row& r, ReportOutput& out) { WriteBodyReport(*r.body, out); }},
};

// --- A system ---

constexpr Field kSystemLocation = {.name = "location",
                                   .type = kText,
                                   .doc = "the location code: x, y and z digits, e.g. `\"346\"`",
                                   .value = [](const Row& r) { return Text(r.system->location); },
                                   .charted = true};
constexpr Field kSystemX = {.name = "x",
                            .type = kInteger,
                            .doc = "the cell's x, 0 to 9",
                            .value = [](const Row& r) { return Integer(r.system->x); },
                            .charted = true};
constexpr Field kSystemY = {.name = "y",
                            .type = kInteger,
                            .doc = "the cell's y, 0 to 9",
                            .value = [](const Row& r) { return Integer(r.system->y); },
                            .charted = true};
constexpr Field kSystemZ = {.name = "z",
                            .type = kInteger,
                            .doc = "the system's z, 0 to 9",
                            .value = [](const Row& r) { return Integer(r.system->z); },
                            .charted = true};
// Neither the record nor the restriction below is marked charted, so both stay out of what is told
// of a charted system.
constexpr Field kSystemRecord = {.name = "record",
                                 .type = kText,
                                 .doc = "the system's record as stored in the file",
                                 .value = [](const Row& r) { return Text(r.system->record); }};
// Reads the flag kept with the system; the record's text is not examined again here.
constexpr Field kSystemRestricted = {
    .name = "restricted",
    .type = kBoolean,
    .doc = "the record ends with the restriction mark `*`",
    .value = [](const Row& r) { return Boolean(r.system->restricted); }};

// The first ten entries are the same as in kSummary and in the same order, so the two system
// tables begin with the same columns. The bodies differ: here they are a list whose items become
// CSV rows, there a plain count.
constexpr Field kSystem[] = {
    kSystemLocation,
    kSystemName,
    kSystemTags,
    kSystemCampaignSummary,
    kSystemKnown,
    kSystemX,
    kSystemY,
    kSystemZ,
    kSystemRecord,
    kSystemRestricted,
    {.name = "bodies",
     .type = kList,
     .doc = "one object per occupied slot: the centre first, then orbits 1 to 17 (of a system the "
            "players have only charted, the centre alone with its slot, symbol, code and kind)",
     .members = kBody,
     .count = [](const Row& r) { return r.system->bodies.size(); },
     .item =
         [](const Row& r, std::size_t i) {
           // From here on the functions of kBody can work, as they follow the row's body without
           // testing it.
           Row item = r;
           item.body = &r.system->bodies[i];
           return item;
         },
     .csv = CsvForm::Rows,
     .charted = true},
};

// --- The document ---

constexpr Field kDocument[] = {
    {.name = "format",
     .type = kText,
     .doc = "always `\"stellwright-report\"`",
     .value = [](const Row&) { return Text("stellwright-report"); },
     .csv = CsvForm::JsonOnly},
    {.name = "version",
     .type = kInteger,
     .doc = "`1`; raised when a field changes meaning or goes",
     .value = [](const Row&) { return Integer(kReportJsonVersion); },
     .csv = CsvForm::JsonOnly},
    {.name = "sector",
     .type = kText,
     .doc = "the sector file's name",
     .value = [](const Row& r) { return Text(r.sector); },
     .charted = true},
    {.name = "systems",
     .type = kList,
     .doc = "one object per system, in grid order (x outer, y inner)",
     .members = kSystem,
     .count = [](const Row& r) { return r.systems->size(); },
     .item =
         [](const Row& r, std::size_t i) {
           // The walk starts here: the outermost row needs just its sector and its systems, and
           // this step picks one system for the fields of kSystem.
           Row item = r;
           item.system = &(*r.systems)[i];
           return item;
         },
     .csv = CsvForm::Rows},
};

// --- A system's summary ---

constexpr Field kSummaryColonyFields[] = {
    {.name = "human",
     .type = kInteger,
     .doc = "human colonies of its bodies and their moons",
     .value = [](const Row& r) { return Integer(r.summary->humanColonies); }},
    {.name = "alien",
     .type = kInteger,
     .doc = "alien colonies of its bodies and their moons",
     .value = [](const Row& r) { return Integer(r.summary->alienColonies); }},
    {.name = "native",
     .type = kInteger,
     .doc = "native colonies of its bodies and their moons",
     .value = [](const Row& r) { return Integer(r.summary->nativeColonies); }},
};

// A row for this table needs both its system, for the ten shared fields, and its summary, for the
// rest. The summary holds what Summarise worked out, so it has to be computed before the row is
// read.
constexpr Field kSummary[] = {
    kSystemLocation,
    kSystemName,
    kSystemTags,
    kSystemCampaignSummary,
    kSystemKnown,
    kSystemX,
    kSystemY,
    kSystemZ,
    kSystemRecord,
    kSystemRestricted,
    {.name = "centre",
     .type = kText,
     .doc = "the centre's kind, and a star's code, e.g. `star G5`",
     .value = [](const Row& r) { return Text(r.summary->centre); },
     .charted = true},
    {.name = "bodies",
     .type = kInteger,
     .doc = "the number of its bodies, the centre included",
     .value = [](const Row& r) { return Integer(r.summary->bodies); }},
    {.name = "",
     .type = kShares,
     .doc = "the number of its bodies of each kind",
     .names = BodyKindNames,
     .share =
         [](const Row& r, std::size_t i) {
           // The summary lists just the kinds that occur, in the order they were met, so the kind
           // is searched by name and not taken by index.
           for (const auto& [kind, count] : r.summary->kinds) {
             if (kind == BodyKindNames[i]) return Integer(count);
           }
           // A kind that does not occur gives 0 and not Absent, so a system's row has a figure
           // under each kind.
           return Integer(0);
         }},
    {.name = "earthLike",
     .type = kInteger,
     .doc = "oxygen worlds and oxygen ringworlds",
     .value = [](const Row& r) { return Integer(r.summary->earthLike); }},
    {.name = "life",
     .type = kInteger,
     .doc = "the highest life level of its bodies (0 when none is above 0)",
     .value = [](const Row& r) { return Integer(r.summary->life); }},
    {.name = "technology",
     .type = kInteger,
     .doc = "the highest technology level of its bodies",
     .value = [](const Row& r) { return Integer(r.summary->technology); }},
    {.name = "colonies",
     .type = kObject,
     .doc = "the system's colonies",
     .members = kSummaryColonyFields},
};

// The type as the documentation names it.
std::string TypeName(const Field& f) {
  // There is no default case, so a compiler that checks switches over enumerations can point out a
  // new type that has no name here.
  switch (f.type) {
    case FieldType::Integer:
      return "integer";
    case FieldType::Number:
      // The nullable mark changes the name of a number only; on a field of another type it would
      // not show in the documentation.
      return f.nullable ? "number or null" : "number";
    case FieldType::Text:
      return "text";
    case FieldType::Boolean:
      return "boolean";
    case FieldType::Object:
    case FieldType::Shares:
      return "object";
    case FieldType::List:
      return "array";
    case FieldType::Lines:
    case FieldType::Words:
      return "array of text";
  }
  // Reached only by a value outside the cases above; it gives the function a result on every path.
  return "";
}

// The names in backticks, separated by commas.
std::string NameList(std::span<const std::string_view> names) {
  // Testing the list for emptiness tells the first name from the later ones, because even an empty
  // name adds its two backticks. No names give an empty text.
  std::string list;
  for (const std::string_view name : names) {
    if (!list.empty()) list += ", ";
    list += "`" + std::string(name) + "`";
  }
  return list;
}

// Appends a row for a field and then, before the next field, the rows of its members, with the
// path so far as their prefix. An object adds its name and a dot, a list its name and "[].": from
// kBodyFields, moons gives "moons[].", its colonies "moons[].colonies.", and the last row reads
// `moons[].colonies.human`.
void MarkdownRows(std::string& out, Fields fields, const std::string& prefix) {
  for (const Field& f : fields) {
    std::string name = "`" + prefix + std::string(f.name) + "`";
    std::string type = TypeName(f);
    std::string doc(f.doc);
    // Such a field has no name to stand under, so its row shows the list of column names instead,
    // and the type of one column rather than that of the whole object. The number of bodies of
    // each kind in kSummary is the case in point.
    if (f.type == kShares && f.name.empty()) {  // a column for each name
      name = NameList(f.names);
      type = "integer";
    } else if (f.type == kShares) {
      // For named shares the names are the keys of the object; for a text, in the next branch,
      // they are the values it can take, hence the brackets.
      doc += ": " + NameList(f.names);
    } else if (!f.names.empty()) {
      doc += " (" + NameList(f.names) + ")";
    }
    // The cells are divided by vertical bars and the row ends at the line feed, so a name, unit or
    // doc text must contain neither. A field without a unit gets an empty cell.
    out += "| " + name + " | " + type + " | " + std::string(f.unit) + " | " + doc + " |\n";
    if (f.csv == CsvForm::Rows) continue;  // its items are described in a table of their own
    if (f.type == kObject) MarkdownRows(out, f.members, prefix + std::string(f.name) + ".");
    if (f.type == kList) MarkdownRows(out, f.members, prefix + std::string(f.name) + "[].");
  }
}

}  // namespace

// The tables above are private to the unnamed namespace; these four names are how other code
// reaches them. The same kBody serves both as the members of a system's bodies and as a table by
// itself.
const Fields kDocumentFields = kDocument;
const Fields kSystemFields = kSystem;
const Fields kBodyFields = kBody;
const Fields kSystemSummaryFields = kSummary;

// Works through the bodies once, adding up counts and keeping the highest levels. A system without
// bodies comes out with an empty centre and no kinds. The texts and totals feed the functions of
// kSummary, which look the kinds up by the names KindName gives.
SystemSummary Summarise(const SystemValues& system) {
  SystemSummary s;
  s.restricted = system.restricted;
  s.bodies = static_cast<int>(system.bodies.size());
  for (const BodyFigures& body : system.bodies) {
    const std::string_view kind = KindName(body.kind);
    // Slot 0 is the centre; it is also counted among the bodies and kinds below like any other.
    if (body.slot == 0) {  // a star with its code; a pair, black hole or protostar by its kind
      s.centre = KindWords(kind);
      // The code is added with its padding, so a one-character code leaves a blank at the end,
      // which the loop after the bodies removes. A star with code G5 gives "star G5".
      if (IsStarSymbol(body.symbol)) s.centre += " " + std::string(body.Code());
    }
    // A linear search keeps the kinds in the order of their first body. Three gas giants in a
    // system make one entry, added with 1 and then raised to 2 and 3.
    const auto counted = std::find_if(s.kinds.begin(), s.kinds.end(),
                                      [&](const auto& k) { return k.first == kind; });
    if (counted == s.kinds.end()) {
      s.kinds.emplace_back(kind, 1);
    } else {
      ++counted->second;
    }
    // Counted in addition to the kind, so an oxygen world shows both here and in its own kind's
    // column.
    if (body.kind == BodyKind::OxygenWorld || body.kind == BodyKind::OxygenRingworld) ++s.earthLike;
    // A life level can lie far below 0; taking the higher of the two means that such a body does
    // not pull the system's figure down.
    s.life = std::max(s.life, body.lifeLevel);
    s.technology = std::max(s.technology, body.techLevel);
    s.humanColonies += body.humanColonies;
    s.alienColonies += body.alienColonies;
    s.nativeColonies += body.nativeColonies;
    // A moon's colonies are not included in its body's counts, so they are added here: a body with
    // 2 human colonies and three moons with 1, 0 and 1 adds 4.
    for (const MoonFigures& moon : body.moons) {
      s.humanColonies += moon.colonies[0];
      s.alienColonies += moon.colonies[1];
      s.nativeColonies += moon.colonies[2];
    }
  }
  while (!s.centre.empty() && s.centre.back() == ' ') s.centre.pop_back();
  return s;
}

// Runs the same WriteBodyReport as the report field of kBody, but through a reader that passes the
// lines on to a collector. The collector is declared first because the reader is built on it and
// must not outlive it.
std::vector<std::string> ReportLines(const BodyFigures& body) {
  LineCollector lines;
  PrintedLineReader reader(lines);
  // The order matters: the whole report is written, then the reader is finished, and only then are
  // the collected lines taken.
  WriteBodyReport(body, reader);
  reader.Finish();
  // The explicit move is needed because the result is a member of a local object; a plain return
  // would copy the vector.
  return std::move(lines.lines);
}

// Follows a dotted path through nested objects and returns a pointer into the table, or null when
// a part is not found. With kBodyFields, "colonies.human" first finds colonies and then looks for
// "human" among its members.
const Field* FieldAt(Fields fields, std::string_view path) {
  // Without a dot, find gives npos and the name is the whole path. An empty path therefore finds a
  // field with an empty name, such as the counts by kind in kSummary.
  const std::string_view name = path.substr(0, path.find('.'));
  for (const Field& f : fields) {
    if (f.name != name) continue;
    // Equal lengths mean that no dot followed, so the path ends at this field, whatever its type.
    if (name.size() == path.size()) return &f;
    // The 1 skips the dot. Only objects are entered, so a path into a list, such as "moons.size",
    // gives null. The first field with a matching name decides, and later ones are not tried.
    return f.type == FieldType::Object ? FieldAt(f.members, path.substr(name.size() + 1)) : nullptr;
  }
  return nullptr;
}

std::string FieldTableMarkdown(Fields fields) {
  // The four columns here must match the four cells MarkdownRows writes. Without fields the result
  // is this heading alone.
  std::string out = "| Field | Type | Unit | Meaning |\n|---|---|---|---|\n";
  MarkdownRows(out, fields, "");
  return out;
}

}  // namespace sw::batch
