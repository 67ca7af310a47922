import java.util.ArrayList;
import java.util.List;

import vrml.external.field.EventOut;
import vrml.external.field.EventOutObserver;

// Keeps every callback it hears: the eventOut, the time and the user data.
public class ProbeObserver implements EventOutObserver {
    public static final List<Object[]> heard = new ArrayList<>();

    public void callback(EventOut value, double timeStamp, Object userData) {
        synchronized (heard) {
            heard.add(new Object[] {value, timeStamp, userData});
        }
    }

    public static int count() {
        synchronized (heard) {
            return heard.size();
        }
    }

    public static Object[] get(int i) {
        synchronized (heard) {
            return heard.get(i);
        }
    }

    public static void clear() {
        synchronized (heard) {
            heard.clear();
        }
    }
}
