// Feeds the main window's result list records at a steady rate through the owner-thread
// path the extractors use, and reports the worst stall of the window's event loop and the
// memory the rows take.
//
//   bench-result_list_stall [records=50000] [records per second=1000]
//
// Without a display it runs on the offscreen platform; under Xvfb or a desktop it paints
// into a real window.

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ui/MainWindow.h"
#include "app/ui/QorvaneApplication.h"
#include "support/RecordingPowerActions.h"
#include "support/StoreFixture.h"

namespace {

using namespace qorvane;

// The event loop is probed this often; a stall is how much later than this a probe ran.
constexpr int kProbeIntervalMs = 5;

class NoLauncher : public app::ProgramLauncher {
 public:
  bool Start(const std::string& /*program*/) override { return false; }
  bool OpenAddress(const std::string& /*address*/) override { return false; }
};

long ResidentKib() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

// A record of the size a directory site's company page gives.
harvest::Company SampleCompany(int number) {
  harvest::Company company;
  company.name = "北京市第" + std::to_string(number) + "精密机械制造有限公司";
  company.lxr = "张经理";
  company.zw = "销售部经理";
  company.jyfw = "数控机床、精密零部件、液压设备的生产与销售；机械设备维修";
  company.tel = "010-6" + std::to_string(1000000 + number % 9000000);
  company.fax = "010-87654321";
  company.address = "北京市海淀区中关村大街" + std::to_string(number % 500) + "号";
  company.mobile = "1390000" + std::to_string(1000 + number % 9000);
  company.email = "sales" + std::to_string(number) + "@example.com";
  company.url = "http://www.example.com/" + std::to_string(number);
  company.postcode = "100080";
  company.jj = "本公司成立于1998年，专业从事精密机械的研发、生产和销售，产品远销海内外。";
  company.notefrom = "http://127.0.0.1:8765/company/" + std::to_string(number) + ".htm";
  return company;
}

struct StallProbe {
  QElapsedTimer clock;
  qint64 last = 0;
  qint64 worstMs = 0;
  int over16 = 0;
  int over50 = 0;

  void Tick() {
    const qint64 now = clock.elapsed();
    const qint64 late = now - last - kProbeIntervalMs;
    last = now;
    worstMs = std::max(worstMs, late);
    over16 += late > 16 ? 1 : 0;
    over50 += late > 50 ? 1 : 0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50000;
  const int rate = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  ui::QorvaneApplication application(argc, argv);
  test::StoreFixture stores;
  NoLauncher launcher;
  test::RecordingPowerActions power;
  ui::MainWindow window(stores.AppDir(), launcher, SystemClock::Instance(), power);
  if (window.Outcome() != app::StartupOutcome::Ready) {
    std::fprintf(stderr, "the window did not start\n");
    return 1;
  }
  window.resize(1280, 800);
  window.show();
  QApplication::processEvents();

  StallProbe probe;
  QTimer probeTimer;
  probeTimer.setTimerType(Qt::PreciseTimer);
  probeTimer.setInterval(kProbeIntervalMs);
  QObject::connect(&probeTimer, &QTimer::timeout, &window, [&probe] { probe.Tick(); });

  const harvest::SearchContext& search = window.SearchContext();
  const long residentBefore = ResidentKib();
  std::atomic<bool> cancel{false};
  std::atomic<bool> fed{false};
  std::thread feeder([&] {
    const auto start = std::chrono::steady_clock::now();
    for (int number = 0; number < records; ++number) {
      std::this_thread::sleep_until(start + std::chrono::microseconds(1000000LL * number / rate));
      const harvest::Company company = SampleCompany(number);
      // What an extractor's step does with a page's record.
      search.owner.RunAndWait(
          [&] {
            const std::size_t first = search.results.Count();
            search.results.SaveCompany(company, 0, company.notefrom, 9001);
            search.observer.RecordsAdded(first, 1, number + 1, std::chrono::seconds(0));
          },
          cancel);
    }
    fed = true;
    search.owner.Post([] { QTimer::singleShot(300, qApp, &QApplication::quit); });
  });

  probe.clock.start();
  probeTimer.start();
  QApplication::exec();
  feeder.join();
  const double seconds = static_cast<double>(probe.clock.elapsed()) / 1000.0;
  const long residentAfter = ResidentKib();
  const long grownKib = residentAfter - residentBefore;

  std::printf("records fed          %d at %d per second (%.1f s)\n", records, rate, seconds);
  std::printf("rows in the list     %zu\n", search.results.Count());
  std::printf("worst loop stall     %lld ms (target: no stall over 50 ms)\n",
              static_cast<long long>(probe.worstMs));
  std::printf("stalls over 16 ms    %d\n", probe.over16);
  std::printf("stalls over 50 ms    %d\n", probe.over50);
  std::printf("resident memory      %ld KiB before, %ld KiB after (%.0f bytes per row)\n",
              residentBefore, residentAfter, 1024.0 * static_cast<double>(grownKib) / records);
  return fed && probe.over50 == 0 ? 0 : 2;
}
