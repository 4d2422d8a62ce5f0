/*
 * Declares the command-line options that several batch commands share and works out the date their
 * pages are drawn for. The Add functions bind each option to a variable of the caller by
 * reference, so that variable must outlive the parsing. PageDate reads the parsed text, so it
 * belongs after the parsing.
 */
#include "batch/command.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <optional>

#include "hosttools/exit_codes.h"
#include "hosttools/option_values.h"

namespace sw::batch {

void AddSectorFile(CLI::App& command, std::string& file) {
  command.add_option("FILE", file, "The sector file (.SEC)")->type_name("")->required();
}

void AddJobs(CLI::App& command, int& jobs, const std::string& description) {
  // The check sees only a value that was given, so a caller's 0 for no choice stands although
  // --jobs 0 is refused.
  command.add_option("--jobs", jobs, description)->type_name("N")->check(WholeNumber(1, 64));
}

void AddCampaignOption(CLI::App& command, std::string& file) {
  command
      .add_option("--campaign", file,
                  "The campaign file: names, notes, what the players know (default: "
                  "NAME.campaign.toml beside NAME.SEC, when there is one)")
      ->type_name("FILE");
}

void AddPlayersOption(CLI::App& command, bool& players, const std::string& description) {
  command.add_flag("--players", players, description);
}

void AddPictureOptions(CLI::App& command, PictureOptions& options) {
  command.add_option("--scale", options.scale, "Image pixels per screen pixel, 1 to 8 (default 2)")
      ->type_name("N")
      ->check(WholeNumber(1, 8));
  command.add_option("--date", options.date, "The date of the orbit maps (default today)")
      ->type_name("YYYY-MM-DD");
}

namespace {

DateTime Today() {
  const auto now = std::chrono::system_clock::now();
  // The clock counts in UTC, so the default day changes at UTC midnight.
  const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(now)};
  DateTime date;
  date.year = static_cast<int>(ymd.year());
  date.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  date.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  return date;
}

}  // namespace

DateTime PageDate(const PictureOptions& options) {
  DateTime date = Today();
  if (!options.date.empty()) {
    std::string problem;
    const std::optional<DateTime> parsed = DateOption(options.date, false, problem);
    if (!parsed) throw Failure{kExitUsage, "--date: " + problem};
    date = *parsed;
  }
  // The fixed time makes two runs for one date give the same moment, whenever they start.
  date.hour = 9;
  date.minute = 5;
  date.second = 0;
  date.hundredths = 0;
  date.weekday = WeekdayOf(date.year, date.month, date.day);
  return date;
}

}  // namespace sw::batch
