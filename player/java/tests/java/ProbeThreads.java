import java.util.ArrayList;
import java.util.List;

// The living Java threads of a name, and waiting for them to end.
public class ProbeThreads {
    public static List<Thread> named(String name) {
        List<Thread> found = new ArrayList<>();
        for (Thread t : Thread.getAllStackTraces().keySet())
            if (t.getName().equals(name)) found.add(t);
        return found;
    }

    public static int count(String name) {
        return named(name).size();
    }

    public static void join(String name) throws InterruptedException {
        for (Thread t : named(name)) t.join();
    }
}
