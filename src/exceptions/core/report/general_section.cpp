#include "exceptions/core/report/general_section.h"

#include <initializer_list>
#include <vector>

#include "exceptions/support/reportlog/report_item.h"
#include "platform/runtime/text.h"

namespace {

struct Row {
  TextId label;
  int shown_bit;  // of the shown-items set
  std::string GeneralValues::*value;
};

struct NetworkRow {
  TextId label;
  int shown_bit;
  std::string NetworkColumns::*value;
};

using V = GeneralValues;
using N = NetworkColumns;

struct Group {
  TextId header;
  std::vector<Row> rows;
  bool active_window = false;  // rows only for programs with windows
};

const std::vector<Group>& Groups() {
  static const std::vector<Group> groups = {
      {TextId::LogApplicationHeader,
       {{TextId::LogStartDate, 0, &V::start_date},
        {TextId::LogNameDescription, 1, &V::name_description},
        {TextId::LogVersionNumber, 2, &V::version_number},
        {TextId::LogParameters, 3, &V::parameters},
        {TextId::LogCompilationDate, 4, &V::compilation_date}}},
      {TextId::LogExceptionHeader,
       {{TextId::LogDate, 5, &V::exception_date},
        {TextId::LogAddress, 6, &V::address},
        {TextId::LogModule, 7, &V::module},
        {TextId::LogType, 8, &V::type},
        {TextId::LogMessage, 9, &V::message}}},
      {TextId::LogActiveControlsHeader,
       {{TextId::LogFormClass, 10, &V::form_class},
        {TextId::LogFormText, 11, &V::form_text},
        {TextId::LogControlClass, 12, &V::control_class},
        {TextId::LogControlText, 13, &V::control_text}},
       true},
      {TextId::LogComputerHeader,
       {{TextId::LogComputerName, 14, &V::computer_name},
        {TextId::LogUser, 15, &V::user},
        {TextId::LogTotalMemory, 16, &V::total_memory},
        {TextId::LogFreeMemory, 17, &V::free_memory},
        {TextId::LogTotalDisk, 18, &V::total_disk},
        {TextId::LogFreeDisk, 19, &V::free_disk},
        {TextId::LogSystemUpTime, 20, &V::up_time},
        {TextId::LogProcessor, 21, &V::processor},
        {TextId::LogDisplayMode, 22, &V::display_mode}}},
      {TextId::LogOperatingSystemHeader,
       {{TextId::LogSystemType, 23, &V::system_type},
        {TextId::LogBuildNumber, 24, &V::build_number},
        {TextId::LogUpdate, 25, &V::update},
        {TextId::LogLanguage, 26, &V::language}}},
  };
  return groups;
}

constexpr NetworkRow kNetworkRows[] = {
    {TextId::LogIpAddress, 27, &N::ip_address},
    {TextId::LogSubmask, 28, &N::mask},
    {TextId::LogGateway, 29, &N::gateway},
    {TextId::LogDns1, 30, &N::dns1},
    {TextId::LogDns2, 31, &N::dns2},
    {TextId::LogDhcp, 32, &N::dhcp},
};

}  // namespace

std::string BuildGeneralSection(const ModuleSettings& settings, const GeneralValues& values) {
  TLogItem item(0);
  for (const Group& group : Groups()) {
    item.AddHeader(settings.Text(group.header));
    const bool allowed = !group.active_window || values.has_active_window;
    for (const Row& row : group.rows)
      item.AddField(settings.Text(row.label), values.*row.value,
                    allowed && settings.ShownItems.Has(row.shown_bit));
  }
  item.AddHeader(settings.Text(TextId::LogNetworkHeader));
  for (const NetworkRow& row : kNetworkRows)
    item.AddField(settings.Text(row.label), values.network.*row.value,
                  settings.ShownItems.Has(row.shown_bit));
  return std::string(kReportVersionLine) + kCrLf + kCrLf + item.GetText();
}
